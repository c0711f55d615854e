#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Scene/Layer.h"
#include "Models/Words/LoudSay.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// The word game's top bar: the level, the coins and the extra-word jar, which follow the player's record. It also
/// shows the praise banner, and flies coins and extra words to their counters, where they are credited on arrival.
class WordHudLayer final : public Listening<engine::Layer>, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"WordHudLayer", "wordHudLayer.csb", "Classes/Views/Layers/WordHudLayer",
                                           "collectextra,say"};
    /// From `animateCoin` until the coins are credited.
    static constexpr float kCoinFlightSeconds = 1.3f;

    [[nodiscard]] static WordHudLayer* createFromCSB();
    void initChildren();
    /// The bar is simply there.
    void playShowAnim() {}

    /// Answers how many seconds the banner stays.
    float showLoudAnimation(LoudSay say);
    /// The praise stands where the word bubble does, over the wheel and clear of the grid, on every shape of screen.
    void placePraise(float height) { loudSayNode->setY(height); }
    [[nodiscard]] static std::string_view getMessageAssetFor(LoudSay say);
    [[nodiscard]] static std::string_view getBannerAssetFor(LoudSay say);

    /// These two start from a point of the stage.
    void animateCoin(engine::Vec2 from, int amount, bool credit);
    /// The word is not counted if it finds the jar full.
    void showExtraWordAnim(engine::Vec2 from, const DynamicValueList& letters);

    void onEnter() override;
    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void onUpdateCoin();
    void onUpdateLevel();
    void onExtraWordUpdated();
    void onExtraWordCollectable();
    bool glowIfCollectable();

    void spellAnimatedWord(const DynamicValueList& letters);
    void onExtraWordArrived();

    /// Plays the jar's glow or the praise banner, never both.
    engine::Ref<engine::Timeline> timeline;
    engine::Node* animatedCoin = nullptr;
    engine::Node* coinIcon = nullptr;
    engine::Node* loudSayNode = nullptr;
    engine::Text* coinCount = nullptr;
    engine::Text* level = nullptr;
    engine::Node* extraWordWrapper = nullptr;
    engine::ParticleSystem* extraWordEffect = nullptr;
    engine::Text* extraWordCount = nullptr;
    engine::Node* animatedWord = nullptr;
    engine::Button* autoCompleteBtn = nullptr;
};

using WordHudLayerReader = ViewReader<WordHudLayer>;

} // namespace tavrun
