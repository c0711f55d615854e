#pragma once

#include "Engine/Widgets/TextField.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"
#include "Views/MatchPopups/CodeEntryType.h"

#include <functional>
#include <string>

namespace tavrun {

/// One field for a code: a team-mate's or a private table's, which joins that room, or a redeem code, which the server
/// pays for. The button comes alive only once what is typed could be such a code.
class EnterCodePopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"EnterCodePopup", "enter_code_popup.csb",
                                           "Classes/Views/Popups/EnterCodePopup"};
    using Type = CodeEntryType;
    using Callback = std::function<void()>;

    [[nodiscard]] static EnterCodePopup* createFromCSB() { return loadView<EnterCodePopup>(); }

    void initChildren() override;
    /// The texts are localisation keys. The callback is kept, and not called.
    void initialize(std::string_view header, std::string_view buttonText, Callback callback, Type type,
                    std::string_view text);
    void show() override { playEntrance(1); }
    void hide() override { hideComplete(); }

    /// The key of what is wrong with the code, or "" when it will do. Lengths count bytes.
    [[nodiscard]] static std::string isValid(Type type, std::string_view code);

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void setErrorMessage(std::string_view key);
    void onTextFieldEvent(engine::TextField* sender, engine::TextField::Event event);
    void requestServerWithCode(const std::string& code);
    void requestServerForRedeem(const std::string& code);

    engine::Node* clipContent = nullptr;
    engine::TextField* codeTextField = nullptr;
    engine::Text* errorMsg = nullptr;
    engine::Button* saveBtn = nullptr;
    engine::Text* headerText = nullptr;

    Callback callback;
    Type codeType = Type::TeamMate;
};

using EnterCodePopupReader = ViewReader<EnterCodePopup>;

} // namespace tavrun
