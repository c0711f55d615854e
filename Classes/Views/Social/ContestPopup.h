#pragma once

#include "Core/Values/DynamicValue.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// The lobby's promotions on one sheet: the running contest's banner and countdown, the game service's gifts, coins
/// for a rewarded video with a daily limit, and what the server says of a redeemed code.
class ContestPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"ContestPopup", "contest_popup.csb", "Classes/Views/Popups/ContestPopup"};

    [[nodiscard]] static ContestPopup* createFromCSB();

    void initChildren() override;
    void initialize();
    void show() override;
    void hide() override;
    void update(float seconds) override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void updateContestView();
    /// The popup's own banner, the cup on its paper, where a picture did not come.
    void showBannerWithoutPicture();
    void updateContestActionNode();
    void setGplayContainerView();
    void watchVideo();
    void checkAdWatched();
    void onWatchResult(const DynamicValue& value);
    void payForVideo();
    void showVideosUnavailable();
    void redeemCodeResult(const DynamicValue& value);
    void makeWatchButtonGrey();
    void resetWatchButton();

    engine::Node* background = nullptr;
    engine::Node* contestNode = nullptr;
    engine::Node* gplayNode = nullptr;
    engine::Node* mainContent = nullptr;
    engine::Node* fixedNode = nullptr;
    engine::Node* inboxGiftCount = nullptr;
    engine::Text* endsTimeText = nullptr;
    engine::Node* running = nullptr;
    engine::Node* ended = nullptr;
    engine::Node* watchAdNode = nullptr;
    engine::Button* watchAdButton = nullptr;
    engine::Text* adMessage = nullptr;
    engine::Text* videoReward = nullptr;

    DynamicValueMap contest;
    std::int64_t contestEnd = -1;
    /// Set by a press on the watch button, cleared once the video has paid, so that one video pays once.
    bool videoStarted = false;
};

using ContestPopupReader = ViewReader<ContestPopup>;

} // namespace tavrun
