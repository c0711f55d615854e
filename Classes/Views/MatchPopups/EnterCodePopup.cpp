/*
 * Takes a typed code, checks it at each edit and sends it where its type demands. initialize()
 * sets the type and starts with the button off; onTextFieldEvent() then runs isValid() and sets
 * both the button and the error line from its answer. A tap on the button either joins a room
 * through the game controller or sends a redeem request, and closes the popup once that is under
 * way.
 */
#include "Views/MatchPopups/EnterCodePopup.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Names/Protocol.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/GameConfig.h"
#include "Network/NetworkController.h"
#include "Views/Kit/ViewUtils.h"

#include <algorithm>

namespace tavrun {
namespace {

using engine::TextField;

/// The server's room codes.
constexpr std::size_t kRoomCodeBytes = 7;
constexpr int kRedeemKind = 1;

// Judges single ASCII bytes, so an accented letter fails. An empty code would pass, which is why
// isValid() tests for that first.
bool isAlphanumeric(std::string_view code)
{
    return std::ranges::all_of(code, [](char byte) {
        return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
    });
}

} // namespace

bool EnterCodePopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("clipContent", clipContent) || offered.bind("codeTextField", codeTextField)
        || offered.bind("errorMsg", errorMsg) || offered.bind("saveBtn", saveBtn)
        || offered.bind("headerText", headerText);
}

void EnterCodePopup::initChildren()
{
    ViewUtils::formPopupDesign(clipContent);
    PopupLayer::initChildren();
    codeTextField->setChangeHandler(std::bind_front(&EnterCodePopup::onTextFieldEvent, this));
}

void EnterCodePopup::initialize(std::string_view header, std::string_view buttonText, Callback newCallback, Type type,
                                std::string_view text)
{
    callback = std::move(newCallback);
    // Both the check and the button's action go by this type, so a popup that is used again must
    // be given its type anew.
    codeType = type;
    codeTextField->setText(text);
    ViewUtils::findAndSetText(saveBtn, "text", buttonText);
    setErrorMessage("");
    headerText->setText(header);
    // Even an empty field says nothing until something is typed.
    ViewUtils::setButtonState(saveBtn, false);
}

// Reports only the first problem, in the order empty, length, characters. "AB12" is too short for
// a room code but will do as a redeem code, which may have any length above zero. "AB-1" as a room
// code is told about its length, not about the dash.
std::string EnterCodePopup::isValid(Type type, std::string_view code)
{
    if (type != Type::TeamMate && type != Type::PrivateTable && type != Type::Redeem) {
        return "";
    }
    if (code.empty()) {
        return "CODE_CANNOT_BE_EMPTY";
    }
    if (type != Type::Redeem && code.size() != kRoomCodeBytes) {
        return "ENTER_7_CHAR_CODE";
    }
    return isAlphanumeric(code) ? "" : "CODE_SHOULD_CONTAIN_ONLY_APLHANUM";
}

void EnterCodePopup::setErrorMessage(std::string_view key)
{
    errorMsg->setVisible(!key.empty());
    errorMsg->setText(key);
}

void EnterCodePopup::onTextFieldEvent(TextField* /*sender*/, TextField::Event event)
{
    if (event != TextField::Event::TextInserted && event != TextField::Event::TextDeleted) {
        return;
    }
    const std::string problem = isValid(codeType, codeTextField->text());
    ViewUtils::setButtonState(saveBtn, problem.empty());
    setErrorMessage(problem);
}

void EnterCodePopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "closePopupBtn") {
        close();
    } else if (button == saveBtn) {
        // The code is not checked again here. That rests on the button being enabled only while
        // isValid() finds nothing wrong.
        const std::string code = codeTextField->text();
        if (codeType == Type::TeamMate || codeType == Type::PrivateTable) {
            requestServerWithCode(code);
        } else if (codeType == Type::Redeem) {
            requestServerForRedeem(code);
        }
    }
}

void EnterCodePopup::requestServerWithCode(const std::string& code)
{
    GameConfig config;
    config.gameType = static_cast<GameType>(GameConstant::getAppGameType());
    config.roomType = RoomType::NONE;
    const bool team = codeType == Type::TeamMate;
    config.gameMode = team ? GameMode::ONLINE : GameMode::PRIVATE_TABLE;
    config.roomMode = team ? RoomMode::TEAM : RoomMode::NORMAL;
    codeTextField->detachKeyboard();
    GameController::sharedController()->joinGame(code, config);
    close();
}

void EnterCodePopup::requestServerForRedeem(const std::string& code)
{
    NetworkController* network = NetworkController::sharedController();
    // Without a connection the popup stays open, so the typed code is still there for another try.
    if (network->showDisconnected()) {
        return;
    }
    network->send(ROUTE_HEADER::USER, USER_URI::REDEEM_CODE, {{"CD", code}, {"TY", kRedeemKind}});
    close();
    PopupController::sharedController()->showSpinnerLayer("Redeeming...");
}

} // namespace tavrun
