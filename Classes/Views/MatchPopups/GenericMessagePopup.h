#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"
#include "Views/MatchPopups/MatchPopupTypes.h"

namespace tavrun {

/// A short message on a banner that slides in at the top or the bottom of a running screen without dimming it, and
/// lets touches through to it. The layout's animations decide how long the banner stays; a tap anywhere closes it.
class GenericMessagePopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"GenericMessagePopup", "generic_message_popup.csb",
                                           "Classes/Views/Popups/GenericMessagePopup", "showTop,showBottom"};
    static constexpr PopupConfig kPolicy = PopupPolicy::kSeeThrough;
    using Type = BannerPlace;

    [[nodiscard]] static GenericMessagePopup* createFromCSB();

    void initChildren() override;
    /// The text is a localisation key.
    void initialize(Type where, std::string_view text);
    void show() override;
    void hide() override { hideComplete(); }
    void onExit() override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void slideIn();

    engine::Node* topNode = nullptr;
    engine::Node* bottomNode = nullptr;
    engine::Ref<engine::Timeline> timeline;
    Type place = Type::Top;
};

using GenericMessagePopupReader = ViewReader<GenericMessagePopup>;

} // namespace tavrun
