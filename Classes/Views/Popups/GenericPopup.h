#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// The message box: a header, a message and up to two buttons. Neither button closes the box; its action has to.
class GenericPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"GenericPopup", "genericPopup.csb", "Classes/Views/Popups/GenericPopup"};
    using Action = std::function<void()>;

    [[nodiscard]] static GenericPopup* createFromCSB() { return loadView<GenericPopup>(); }

    /// The texts are localisation keys. A side without an action has no button.
    void initialize(std::string_view header, std::string_view message, std::string_view leftLabel,
                    std::string_view rightLabel, Action left, Action right, bool isStubborn);
    [[nodiscard]] static std::string localize(std::string_view key);
    /// Whether the last question had this header key.
    [[nodiscard]] bool asks(std::string_view header) const { return askedHeader == header; }

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;
    void onExit() override;

private:
    struct Choice {
        engine::Button* button = nullptr;
        Action action;

        void offer(std::string_view label, Action newAction);
        void take() const;
    };

    void placeButtons();

    std::string askedHeader;
    engine::Text* headerText = nullptr;
    engine::Text* messageText = nullptr;
    Choice leftChoice;
    Choice rightChoice;
};

using GenericPopupReader = ViewReader<GenericPopup>;

} // namespace tavrun
