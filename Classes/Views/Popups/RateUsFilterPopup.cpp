/*
 * Asks for a rating of one to five stars and sends the player to the store page or to a feedback
 * form, depending on the answer. Clicking a rating dims the row chosen before and lights the new
 * one; submitting opens the address, marks the player as having rated and closes the popup.
 */
#include "Views/Popups/RateUsFilterPopup.h"

#include "Controllers/AnalyticsController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Host/HostCall.h"
#include "Engine/Widgets/Text.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

constexpr int kMostStars = 5;
// Ratings of 4 and 5 lead to the store page, anything lower to the feedback form.
constexpr int kHappyStars = 4;
constexpr int kUnlitOpacity = 80;

// Both the name of a rating's button and that of its row of stars: 3 gives "3starRating".
std::string ratingName(int stars)
{
    return std::to_string(stars) + "starRating";
}

} // namespace

bool RateUsFilterPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("clipContent", clipContent) || offered.bind("headerText", headerText)
        || offered.bind("message", messageText) || offered.bind("content", starContent);
}

void RateUsFilterPopup::initChildren()
{
    ViewUtils::formPopupDesign(clipContent);
    PopupLayer::initChildren();

    // The game's name is filled in wherever a text contains the token.
    const Globals::Tokens tokens{{"%GAME_NAME%", GameConstant::getGameName()}};
    headerText->setText(ViewUtils::setLocalizedString("RATE_FILTER_HEADER", tokens));
    messageText->setText(ViewUtils::setLocalizedString("RATE_FILTER_MESSAGE_1", tokens) + "\n"
                         + ViewUtils::setLocalizedString("RATE_FILTER_MESSAGE_2", tokens));
}

int RateUsFilterPopup::getStarForString(std::string_view name)
{
    for (int stars = 1; stars <= kMostStars; ++stars) {
        if (name == ratingName(stars)) {
            return stars;
        }
    }
    // 0 stands for a name that is no rating.
    return 0;
}

void RateUsFilterPopup::setStarsEnabled(std::string_view rating, bool on)
{
    const engine::Node* row = starContent->child(rating);
    // A missing row ends the loop at once, and a missing star is skipped, so a row may hold fewer
    // than five.
    for (int number = 1; row != nullptr && number <= kMostStars; ++number) {
        if (engine::Node* star = row->child("star" + std::to_string(number))) {
            star->setOpacity(on ? 255 : kUnlitOpacity);
            star->setColor(on ? engine::kWhite : engine::kBlack);
        }
    }
}

void RateUsFilterPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    // Counted before the click is acted on, so closing and submitting are recorded as well as each
    // rating.
    AnalyticsController::sharedController()->count(StatCounter::Activity, 1, "rate_us", button->name());
    if (button->name() == Buttons::CLOSE_POPUP_BTN) {
        close();
    } else if (button->name() == "submitBtn") {
        submit();
    } else {
        choose(button->name());
    }
}

void RateUsFilterPopup::choose(std::string_view rating)
{
    // The old row is dimmed first. If the same rating is clicked twice, both calls reach the same
    // row, and the reverse order would leave it dark.
    setStarsEnabled(ratingName(selectedStar), false);
    selectedStar = getStarForString(rating);
    setStarsEnabled(rating, true);
}

void RateUsFilterPopup::submit()
{
    engine::openAddress(selectedStar >= kHappyStars ? GameConstant::getStorePageLink()
                                                    : GameConstant::getGoogleFeedbackFormLink());
    // Set whichever address was opened, so the mark means that an answer was submitted, not that
    // it was a high one.
    UserLocalStorage::getInstance()->setRated(true);
    close();
}

} // namespace tavrun
