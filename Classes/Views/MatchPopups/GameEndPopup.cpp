/*
 * Shows the result of a match as single places or as two teams, and offers to share a picture of
 * it. initialize() fills the rows, shrinks the panel to the places in use, and chooses between the
 * plain and the rewarded share button; showComplete() then loops the glow that suits the visible
 * result. The time of the last rewarded share is kept in local storage, which decides whether that
 * button is enabled the next time the popup is set up. Leaving by the home button closes the popup
 * and ends the game.
 */
#include "Views/MatchPopups/GameEndPopup.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/DeviceController.h"
#include "Core/TimeUnits.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Player/User.h"
#include "Platform/InviteInterface.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

using engine::Node;

constexpr int kPlaces = 4;
constexpr int kTeamSize = 2;
constexpr float kPictureRadius = 20;

/// The layout has room for every place, one row each after the first. The losing team takes two rows.
constexpr float kFullPanelHeight = 388;
constexpr float kRowHeight = 48;
constexpr int kPlacesTakenByTeams = 3;

const NamedChild kPlace{GameEndPopup::kView, "normalResult", "rank", kPlaces};
const NamedChild kTeamPlace{GameEndPopup::kView, "tagTeamResult", "rank", kPlaces / kTeamSize};
const NamedChild kMedal{GameEndPopup::kView, "normalResult/rank1", "rank"};
const NamedChild kRewardedShare{GameEndPopup::kView, "content", "shareExperimental"};
const NamedChild kPlainShare{GameEndPopup::kView, "content", "shareNormal"};
const NamedChild kShareTooltip{GameEndPopup::kView, "rewardShareBtn", "tooltip"};
const NamedChild kShareBase{GameEndPopup::kView, "rewardShareBtn", "base"};

constexpr auto kLastRewardedShareKey = "vq:user:last_fb_share_reward";
constexpr float kShareRestSeconds = 3;
constexpr int kShareRestTag = 1;
constexpr engine::Color kRewardAvailableTint{59, 89, 152};
constexpr engine::Color kRewardTakenTint{140, 140, 140};

// Passes null on, so that lookups can be chained and end in the setters, which ignore null.
Node* below(const Node* parent, std::string_view path)
{
    return parent != nullptr ? parent->find(path) : nullptr;
}

void setShown(Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setTint(Node* node, engine::Color tint)
{
    if (node != nullptr) {
        node->setColor(tint);
    }
}

/// Literally, or a player who is called "HOME" would be translated.
void setLiteral(Node* node, std::string_view text)
{
    if (auto* label = dynamic_cast<engine::Text*>(node)) {
        label->setLiteral(text);
    }
}

// A picture address comes first, then the avatar, then the snuid. The last argument tells the
// helper whether it was given an address or an id, so it must be decided by the same test as the
// choice itself.
void showPicture(Node* picture, const DynamicValue& player)
{
    const std::string address = player["profilePic"].asString();
    const std::string avatar = player["avatarId"].asString();
    const std::string id = avatar.empty() ? player["snuid"].asString() : avatar;
    ViewUtils::setImageInsideCircle(below(picture, "dpHolder"), address.empty() ? id : address, kPictureRadius,
                                    !address.empty());
    setTint(below(picture, "imageBase"), ViewUtils::getFlatColorByIndex(player["index"].asInt()));
}

/// In the holder's children "name", "picture" and "rewards", whose names begin with the prefix.
void showPlayer(const Node& holder, const std::string& prefix, const DynamicValue& player)
{
    setLiteral(holder.child(prefix + "name"), player["name"].asString());
    showPicture(holder.child(prefix + "picture"), player);

    Node* rewards = holder.child(prefix + "rewards");
    const std::int64_t coins = player["coinWin"].asLong();
    setShown(rewards, coins > 0);
    setLiteral(below(rewards, "coinCount"), DeviceController::sharedController()->formatNumber(coins, false));
}

// The capture belongs to the next frame, so a node that is hidden just before this call is missing
// from the picture. If no file comes of it, share is not called and nothing is reported.
void shareScreen(std::function<void(const std::string& picturePath, const std::string& message)> share)
{
    engine::stage().captureNextFrame("gamend.png", [share = std::move(share)](bool saved, const std::string& path) {
        if (saved && engine::files().fileExists(path)) {
            share(path, "What an awesome game it was." + GameConstant::getGameHashTags());
        }
    });
}

} // namespace

GameEndPopup* GameEndPopup::createFromCSB()
{
    // Start-up registers only the readers of the word game.
    GameEndPopupReader::registerReader();
    return loadView<GameEndPopup>();
}

bool GameEndPopup::onLocateMemberCallback(std::string_view name, Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("clipContent", clipContent) || offered.bind("tagTeamResult", tagTeamResult)
        || offered.bind("normalResult", normalResult) || offered.bind("content", content)
        || offered.bind("gameEndMessage", gameEndMessage) || offered.bind("shareBtn", shareBtn)
        || offered.bind("homeBtnName", homeBtnName) || offered.bind("rewardShareBtn", rewardShareBtn)
        || offered.bind("panel", panel) || offered.bind("standings", standings);
}

void GameEndPopup::initChildren()
{
    ViewUtils::formPopupDesign(clipContent);
    // Made from the bound content and kept, because showComplete() plays it without a test for
    // null.
    timeline = runTimeline<GameEndPopup>(content);
    PopupLayer::initChildren();
}

void GameEndPopup::initialize(std::string_view message, const MatchStandings& result, PopupType type, bool home)
{
    SoundController::sharedController()->playSound("cheer.mp3");
    gameEndMessage->setText(message);
    shareBtn->setVisible(true);

    tagTeamResult->setVisible(type == PopupType::Teams);
    // showComplete() reads this visibility later to choose its animation.
    normalResult->setVisible(type != PopupType::Teams);
    const DynamicValueIntKeyMap& ranks = result.ranks;
    if (type == PopupType::Teams) {
        setTagTeamResult(ranks);
    } else {
        // For other types the list is empty, and places without a rank are hidden.
        setNormalResult(ranks, type == PopupType::RanksAndOthers ? result.others : DynamicValueList());
    }

    chooseShareButtons();
    checkEnabledShareRewardBtn();
    homeBtnName->setText(home ? "HOME" : "LOBBY");
}

// Players without a rank fill the free places in order. With only rank 1 taken and two others,
// places 2 and 3 go to the others, 4 is hidden, and the panel is fitted to 3. The count starts
// from 1, so the panel keeps its first row even when nobody is listed. Others who find no free
// place among the four are left out.
void GameEndPopup::setNormalResult(const DynamicValueIntKeyMap& ranks, const DynamicValueList& others)
{
    auto nextOther = others.begin();
    int lastPlaceShown = 1;
    for (int place = 1; place <= kPlaces; ++place) {
        Node* row = kPlace.in(normalResult, place);
        const bool ranked = ranks.contains(place);
        const bool taken = ranked || nextOther != others.end();
        setShown(row, taken);
        if (row != nullptr && taken) {
            // The iterator is read and moved on only for a place without a rank, where the test
            // above has shown that it is not at the end.
            updateValueInRankNode(row, ranked ? ranks.get(place) : *nextOther++, ranked);
            lastPlaceShown = place;
        }
    }
    fitPanel(lastPlaceShown);
}

void GameEndPopup::updateValueInRankNode(Node* row, const DynamicValue& player, bool showRank)
{
    // Looked up below whichever row is given, though its path names the first. A player without a
    // rank gets the row but no medal.
    setShown(kMedal.in(row), showRank);
    showPlayer(*row, "", player);
}

void GameEndPopup::setTagTeamResult(const DynamicValueIntKeyMap& ranks)
{
    for (int rank = 1; rank <= kPlaces; ++rank) {
        // Ranks 1 and 2 are the slots of the first team, 3 and 4 those of the second. Rank 3 gives
        // (3 - 1) / 2 + 1 = 2 for the team and (3 - 1) % 2 + 1 = 1 for the slot.
        if (Node* team = kTeamPlace.in(tagTeamResult, (rank - 1) / kTeamSize + 1)) {
            updateValueInTeamRankNode(team, (rank - 1) % kTeamSize + 1, ranks.get(rank));
        }
    }
    fitPanel(kPlacesTakenByTeams);
}

/// A slot without a player is emptied, or it would go on showing one of an earlier match.
void GameEndPopup::updateValueInTeamRankNode(Node* team, int slot, const DynamicValue& player)
{
    const std::string prefix = "player" + std::to_string(slot);
    showPlayer(*team, prefix, player);
    setShown(team->child(prefix + "picture"), !player.isNull());
    if (!player.isNull()) {
        // Even indexes belong to TEAM_A and odd ones to TEAM_B. A missing player has no index to
        // go by, so the name is left to the team's other slot.
        ViewUtils::findAndSetText(team, "teamName", player["index"].asInt() % 2 == 0 ? "TEAM_A" : "TEAM_B");
    }
}

// Two places leave 2 * 48 = 96 unused: the panel becomes 292 high, the content is set 48 above the
// panel's y, and the standings go to -96. The heights are worked out from the constants and not
// from the last result, so repeated calls do not add up.
void GameEndPopup::fitPanel(int places)
{
    const float unused = static_cast<float>(kPlaces - places) * kRowHeight;
    panel->setSize({panel->size().width, kFullPanelHeight - unused});
    content->setY(panel->position().y + unused / 2);
    standings->setY(-unused);
}

// One of the two buttons is shown and the other hidden. The choice reads the current game, so it
// must be made before endGame(); without a game or a user it falls to the plain button.
void GameEndPopup::chooseShareButtons()
{
    const Game* game = GameController::sharedController()->getCurrentGame();
    const User* user = UserController::sharedController()->getCurrentUser();
    const bool rewarded =
        game != nullptr && game->getGameConfig()->isOnline() && user != nullptr && user->isFbShareExperimentOn();
    setShown(kRewardedShare.in(content), rewarded);
    setShown(kPlainShare.in(content), !rewarded);
}

void GameEndPopup::checkEnabledShareRewardBtn()
{
    const std::int64_t last = UserLocalStorage::getInstance()->getLongValueForKey(kLastRewardedShareKey);
    // The comparison is strict: the reward comes back only when more than a day has passed since
    // the stored time.
    const bool available = last < Globals::secondNow() - TimeUnits::ONE_DAY;
    setShown(kShareTooltip.in(rewardShareBtn), true);
    setShown(rewardShareBtn->find("tooltip/active"), available);
    setShown(rewardShareBtn->find("tooltip/inactive"), !available);
    setTint(kShareBase.in(rewardShareBtn), available ? kRewardAvailableTint : kRewardTakenTint);
    // A rest that was cut short by the last closing would otherwise enable the button again.
    rewardShareBtn->stopActions(kShareRestTag);
    rewardShareBtn->setEnabled(available);
}

void GameEndPopup::showComplete()
{
    timeline->play(normalResult->isVisible() ? "glowanim" : "glowanim2", engine::Playback::Loop);
}

void GameEndPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "shareBtn") {
        shareScreen([](const std::string& picturePath, const std::string& message) {
            InviteInterface::getInstance()->shareScreenshot(picturePath, message);
        });
    } else if (button->name() == "homeBtn") {
        close();
        GameController::sharedController()->endGame();
    } else if (button == rewardShareBtn) {
        shareForReward();
    }
}

void GameEndPopup::shareForReward()
{
    // Hidden before the capture is asked for, so the tooltip stays out of the shared picture.
    // checkEnabledShareRewardBtn() shows it again at the next set-up.
    setShown(kShareTooltip.in(rewardShareBtn), false);
    rewardShareBtn->setEnabled(false);
    rewardShareBtn->run(engine::actions::after(kShareRestSeconds, [this] { rewardShareBtn->setEnabled(true); }),
                        kShareRestTag);
    // The time is stored inside the callback, so a capture that fails does not use up the day's
    // reward.
    shareScreen([](const std::string& picturePath, const std::string& message) {
        // The host never says what became of a post, so the day counts from handing it over.
        UserLocalStorage::getInstance()->setLongValueForKey(kLastRewardedShareKey, Globals::secondNow());
        InviteInterface::getInstance()->shareFacebookPost(picturePath, message, true);
    });
}

/// A popup that went down with its scene must not count as showing, or it could never be opened again.
void GameEndPopup::onExit()
{
    PopupLayer::onExit();
    setVisible(false);
}

} // namespace tavrun
