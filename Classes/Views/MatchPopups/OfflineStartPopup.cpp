/*
 * Lets friends on one device set up a local match: how many play, their names, colours, teams and
 * the variant. Clicks and text events change a few fields, and the colours are redrawn from them.
 * Not every choice is a field: whether team play is on is read from the visibility of its check
 * mark. One player's row and colour, the pivot, fix the seats of all the others through
 * seatsOfRows(), which serves both the tokens on screen and the final config. Pressing play
 * gathers everything in matchConfig() and starts the game.
 */
#include "Views/MatchPopups/OfflineStartPopup.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/Messages/RoomData.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"

#include <set>

namespace tavrun {
namespace {

using engine::Node;
using engine::TextField;

constexpr int kSeats = 4;
constexpr int kFewestPlayers = 2;
constexpr int kActiveOpacity = 255;
constexpr int kInactiveOpacity = 60;
/// The rows are lifted this far while a name is typed, so that the keyboard leaves them in sight.
constexpr float kLift = 100;
constexpr float kLiftSeconds = 0.2f;
// Marks the lift action, so that a new lift can stop the old one without touching the entrance
// animation.
constexpr int kLiftTag = 10;
constexpr float kEntranceSeconds = 0.15f;
/// Half the screen, less this, is what the middle block may take on each side of the middle.
constexpr float kMiddleMargin = 120;

constexpr auto kRowsPath = "middleNode/teamEditContainer";
/// Numbered from 0, like the seats' rows in the code.
const std::array<NamedChild, OfflineStartPopup::kRows> kRowViews{{{OfflineStartPopup::kView, kRowsPath, "player0"},
                                                                  {OfflineStartPopup::kView, kRowsPath, "player1"},
                                                                  {OfflineStartPopup::kView, kRowsPath, "player2"},
                                                                  {OfflineStartPopup::kView, kRowsPath, "player3"}}};
// The paths name player0, but these four are looked up inside whichever row is passed to in(), so
// they serve all the rows.
const NamedChild kEditButton{OfflineStartPopup::kView, "middleNode/teamEditContainer/player0", "editBtn"};
const NamedChild kTokenButton{OfflineStartPopup::kView, "middleNode/teamEditContainer/player0", "tokenBtn"};
const NamedChild kNameField{OfflineStartPopup::kView, "middleNode/teamEditContainer/player0", "name"};
const NamedChild kTokenColour{OfflineStartPopup::kView, "middleNode/teamEditContainer/player0/tokenBtn", "main/color"};
const NamedChild kTeamUpButton{OfflineStartPopup::kView, "middleNode/tagTeamCheckbox", "teamUpCheckBtn"};
const NamedChild kTeamUpCheck{OfflineStartPopup::kView, "middleNode/tagTeamCheckbox/teamUpCheckBtn", "check"};
const NamedChild kLudoList{OfflineStartPopup::kView, "middleNode/ludoVariants", "variationList"};
const NamedChild kParcheesiList{OfflineStartPopup::kView, "middleNode/parcheesiVariants", "variationList"};

/// Each seat has a shape of its own as well as a colour, so the token shows the seat's own picture.
const std::array<std::string_view, kSeats> kSeatTokens{"setup_seat_red.png", "setup_seat_green.png",
                                                       "setup_seat_yellow.png", "setup_seat_blue.png"};

// Rows count from 0 and players from 1, so row 0 gets the number 1.
std::string defaultName(int row)
{
    return ViewUtils::setLocalizedString("SEAT_PLAYER_NAME", {{"%NUMBER%", std::to_string(row + 1)}});
}

void setShown(Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

/// Local players are known by their names, and a match files its seats by id: a second "Sam" gets an id of its own.
std::string uniqueId(const std::string& name, std::set<std::string>& taken)
{
    // Three players called Sam become "Sam", "Sam#2" and "Sam#3". The loop also steps over typed
    // names: after "Sam#2" and "Sam", another "Sam" becomes "Sam#3".
    std::string id = name;
    for (int copy = 2; taken.contains(id); ++copy) {
        id = name + "#" + std::to_string(copy);
    }
    taken.insert(id);
    return id;
}

/// Each row a face of the game's own, spread over the set, so that the friends at the table look different.
std::string faceOfRow(int row)
{
    ConfigController* config = ConfigController::sharedController();
    const std::size_t faces = config->getActiveAvatars().size();
    // Multiplying before dividing spreads the rows over the whole set: with 4 rows and 10 faces
    // they take numbers 0, 2, 5 and 7.
    return config->getAvatarFor(static_cast<std::size_t>(row) * faces / OfflineStartPopup::kRows);
}

} // namespace

bool OfflineStartPopup::onLocateMemberCallback(std::string_view name, Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("background", background) || offered.bind("topMenu", topMenu)
        || offered.bind("playerCountCheckBoxes", playerCountCheckBoxes)
        || offered.bind("teamEditContainer", teamEditContainer) || offered.bind("tooltipNode", tooltipNode)
        || offered.bind("colorSelectorTooltip", colorSelectorTooltip)
        || offered.bind("tagTeamCheckbox", tagTeamCheckbox) || offered.bind("middleNode", middleNode)
        || offered.bind("ludoVariants", ludoVariants) || offered.bind("parcheesiVariants", parcheesiVariants);
}

void OfflineStartPopup::initChildren()
{
    SetUpScreen::dress(background, topMenu, middleNode, ViewUtils::getNodeSize(middleNode).height, kMiddleMargin);
    const bool ludo = GameConstant::isAppLudo();
    setShown(ludoVariants, ludo);
    setShown(parcheesiVariants, !ludo);

    for (int count = kFewestPlayers; count <= kSeats; ++count) {
        if (Node* button = playerCountCheckBoxes->child(std::to_string(count) + "pBtn")) {
            // The tag carries the player count, for the click handler and for selectPlayerCount().
            // The renaming below has to follow the lookup by name, as "2pBtn" can no longer be
            // found under that name afterwards.
            button->setTag(count);
            // The three share one case of the click; the name that the layout gave stays for finding each.
            button->setCustomProperty(button->name());
            button->setName("playerCountBtn");
        }
    }
    for (int row = 0; row < kRows; ++row) {
        Node* rowView = rowNode(row);
        for (const NamedChild* part : {&kEditButton, &kTokenButton, &kNameField}) {
            if (Node* node = part->in(rowView)) {
                // The tag tells the click and text handlers which row a part belongs to, since the
                // parts have the same names in every row.
                node->setTag(row);
            }
        }
        names[static_cast<std::size_t>(row)] = defaultName(row);
        if (auto* field = kNameField.in<TextField>(rowView)) {
            field->setChangeHandler(std::bind_front(&OfflineStartPopup::onTextFieldEvent, this));
            field->setText(names[static_cast<std::size_t>(row)]);
        }
    }
    // The variant buttons work on the list of the game this app is built for; the other block was
    // hidden above.
    variants.attach(ludo ? kLudoList.in(ludoVariants) : kParcheesiList.in(parcheesiVariants));
}

// Resets the count, the team choice and the variant, but keeps the typed names and the pivot. The
// count must be set before pivotColors(), which reads playerCount.
void OfflineStartPopup::initialize()
{
    toggleTagTeamCheckBox(false);
    toggleColorTooltip(nullptr, false);
    selectPlayerCount(kFewestPlayers);
    showActivePlayers(kFewestPlayers);
    pivotColors(pivotColour, pivotRow);
    variants.unselectAll();
    variants.select(1, true);
    selectedVariant = VariantButtons::variantAt(1);
    variants.enableNonClassic(true);
}

void OfflineStartPopup::show()
{
    // Also ends a lift that is still moving; the position is then reset, in case the rows had been
    // left raised.
    stopAllActions();
    setVisible(true);
    setPosition({0, 0});
    setAnchor(engine::kCenter);
    setScale(0);
    run(engine::actions::scaleTo(kEntranceSeconds, 1));
}

Node* OfflineStartPopup::rowNode(int row) const
{
    return row >= 0 && row < kRows ? kRowViews[static_cast<std::size_t>(row)].in(teamEditContainer) : nullptr;
}

void OfflineStartPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    const std::string& name = button->name();
    // Positions start at 1, so 0 means that the name is not a variant button and the next test
    // gets its turn.
    if (const int position = variants.positionOf(name, "variation", ""); position != 0) {
        variants.unselectAll();
        variants.select(position, true);
        selectedVariant = VariantButtons::variantAt(position);
    } else if (const int rules = variants.positionOf(name, "var", "infoBtn"); rules != 0) {
        PopupController::sharedController()->openAllRulesPopup(VariantButtons::rulesAt(rules));
    } else if (name == "closePopupBtn") {
        close();
    } else if (name == "playerCountBtn") {
        selectPlayerCount(button->tag());
        showActivePlayers(button->tag());
        pivotColors(pivotColour, pivotRow);
    } else if (name == "tokenBtn") {
        toggleColorTooltip(button, true);
    } else if (name == "inverseTooltipBtn") {
        toggleColorTooltip(nullptr, false);
    } else if (name == "colorBtn") {
        // The colour comes from the clicked button's tag and the row from the tooltip's tag, which
        // toggleColorTooltip() set when the tooltip was opened.
        pivotColors(button->tag(), colorSelectorTooltip->tag());
        toggleColorTooltip(nullptr, false);
    } else if (name == "teamUpCheckBtn") {
        // Team play needs all four seats, so ticking it with two or three players raises the count
        // to four. selectPlayerCount() keeps the other half of the rule by clearing the tick when
        // fewer are chosen.
        toggleTagTeamCheckBox(!isTagTeamChecked());
        if (isTagTeamChecked() && playerCount != kSeats) {
            selectPlayerCount(kSeats);
            showActivePlayers(kSeats);
            pivotColors(pivotColour, pivotRow);
        }
    } else if (name == "editBtn") {
        if (auto* field = kNameField.in<TextField>(rowNode(button->tag()))) {
            field->attachKeyboard();
        }
    } else if (name == "playBtn") {
        // Opening the match page closes every popup.
        GameController::sharedController()->startGame(matchConfig());
    }
}

// Moves the check mark to the button whose tag equals the count. playerCount changes only if such
// a button exists. Rows and colours are not refreshed here; callers do that with
// showActivePlayers() and pivotColors().
void OfflineStartPopup::selectPlayerCount(int count)
{
    for (const engine::Ref<Node>& button : playerCountCheckBoxes->children()) {
        const bool chosen = button->tag() == count;
        if (chosen) {
            playerCount = count;
            if (count < kSeats && isTagTeamChecked()) {
                toggleTagTeamCheckBox(false);
            }
        }
        setShown(button->child("check"), chosen);
    }
}

void OfflineStartPopup::showActivePlayers(int count)
{
    for (int row = 0; row < kRows; ++row) {
        setPlayerNode(rowNode(row), row < count);
    }
}

// An inactive row is dimmed and locked but stays in place with its name, which is there again when
// the count goes up.
void OfflineStartPopup::setPlayerNode(Node* row, bool active) const
{
    if (row == nullptr) {
        return;
    }
    if (auto* edit = kEditButton.in<engine::Widget>(row)) {
        edit->setEnabled(active);
    }
    row->setOpacity(active ? kActiveOpacity : kInactiveOpacity);
    setShown(kTokenButton.in(row), active);
    if (auto* field = kNameField.in<engine::Widget>(row)) {
        field->setEnabled(active);
    }
}

// Gives the seat of each row, with -1 for rows that do not play. It relies on pivotRow being below
// playerCount, which pivotColors() ensures.
std::array<int, OfflineStartPopup::kRows> OfflineStartPopup::seatsOfRows() const
{
    std::array<int, kRows> seats{};
    seats.fill(-1);
    seats[static_cast<std::size_t>(pivotRow)] = pivotColour;
    if (playerCount == kFewestPlayers) {
        // Two players sit opposite each other.
        seats[pivotRow != 1 ? 1U : 0U] = (pivotColour + 2) % kSeats;
        return seats;
    }
    // Rows and seats both advance from the pivot, but rows wrap at the player count and seats at
    // four. With 3 players, pivot row 1 and colour 2, row 2 gets seat 3 and row 0 gets seat 0, so
    // the result is {0, 2, 3, -1}.
    for (int step = 1; step < playerCount; ++step) {
        seats[static_cast<std::size_t>((pivotRow + step) % playerCount)] = (pivotColour + step) % kSeats;
    }
    return seats;
}

// Stores the pivot and repaints the tokens of the playing rows. It has to run after each change of
// the player count, as the seats depend on it.
void OfflineStartPopup::pivotColors(int colour, int row)
{
    pivotColour = colour;
    // A row that no longer plays cannot lead the colours; the first row takes over.
    pivotRow = row >= 0 && row < playerCount ? row : 0;
    const std::array<int, kRows> seats = seatsOfRows();
    for (int each = 0; each < playerCount; ++each) {
        setColorToToken(each, seats[static_cast<std::size_t>(each)]);
    }
}

void OfflineStartPopup::setColorToToken(int row, int colour) const
{
    if (auto* token = kTokenColour.in<engine::Sprite>(kTokenButton.in(rowNode(row)))) {
        token->setFrame(kSeatTokens[static_cast<std::size_t>(colour % kSeats)]);
        // A white tint leaves the picture's own colours unchanged, whatever tint the layout gave
        // the sprite.
        token->setColor(engine::kWhite);
    }
}

GameConfig OfflineStartPopup::matchConfig() const
{
    GameConfig config;
    config.players = playerCount;
    config.stake = 0;
    config.gameType = static_cast<GameType>(GameConstant::getAppGameType());
    config.gameMode = GameMode::LOCAL;
    config.roomType = VariantButtons::roomTypeOf(selectedVariant);
    config.roomMode = isTagTeamChecked() ? RoomMode::TEAM : RoomMode::NORMAL;

    // The seats are worked out by the same function that coloured the tokens, so players sit where
    // the screen showed them.
    const std::array<int, kRows> seats = seatsOfRows();
    std::set<std::string> ids;
    DynamicValueIntKeyMap players;
    for (int row = 0; row < playerCount; ++row) {
        const std::string name = getPlayerNameByIndex(row);
        // Players are filed by seat and not by row: two players with the pivot in row 0 and colour
        // 0 end up under keys 0 and 2. Rows are taken in order, so the first of two equal names
        // keeps the plain id.
        players[seats[static_cast<std::size_t>(row)]] =
            writeFields(msg::SeatCard{.name = name, .avatarId = faceOfRow(row), .userId = uniqueId(name, ids)});
    }
    config.extra = writeFields(msg::RoomData{.seat = pivotColour, .seats = std::move(players)});
    return config;
}

std::string OfflineStartPopup::getPlayerNameByIndex(int row) const
{
    if (row < 0 || row >= kRows) {
        return "";
    }
    const std::string& name = names[static_cast<std::size_t>(row)];
    // A name can be empty while its field is being edited, because each text event stores what is
    // there; the match then gets the default name.
    return name.empty() ? defaultName(row) : name;
}

void OfflineStartPopup::toggleColorTooltip(engine::Widget* button, bool show)
{
    if (tooltipNode == nullptr) {
        return;
    }
    tooltipNode->setVisible(show);
    // Closing passes no button, so the tooltip keeps its last row and place.
    if (button == nullptr || colorSelectorTooltip == nullptr || button->parent() == nullptr) {
        return;
    }
    colorSelectorTooltip->setTag(button->tag());
    // The button's position is relative to its parent, so it goes through world coordinates into
    // those of the tooltip's node.
    colorSelectorTooltip->setPosition(tooltipNode->toLocal(button->parent()->toWorld(button->position())));
}

void OfflineStartPopup::togglePopupPosition(bool up)
{
    stopActions(kLiftTag);
    // The target is absolute, so repeated calls do not add up: the popup ends at 0 or at kLift,
    // wherever it was.
    run(engine::actions::moveTo(kLiftSeconds, {0, up ? kLift : 0}), kLiftTag);
}

bool OfflineStartPopup::isTagTeamChecked() const
{
    // The visible mark is the state itself; if the layout has no such node, team play counts as
    // off.
    const Node* check = kTeamUpCheck.in(kTeamUpButton.in(tagTeamCheckbox));
    return check != nullptr && check->isVisible();
}

void OfflineStartPopup::toggleTagTeamCheckBox(bool checked) const
{
    setShown(kTeamUpCheck.in(kTeamUpButton.in(tagTeamCheckbox)), checked);
}

void OfflineStartPopup::onTextFieldEvent(TextField* sender, TextField::Event event)
{
    if (sender == nullptr) {
        return;
    }
    const int row = sender->tag();
    if (row < 0 || row >= kRows) {
        return;
    }
    if (event == TextField::Event::KeyboardAttached) {
        editingRow = row;
        togglePopupPosition(true);
    } else if (event == TextField::Event::KeyboardDetached) {
        // An emptied field gets its default name back before the text is stored at the end.
        if (sender->text().empty()) {
            sender->setText(defaultName(row));
        }
        // When the player goes straight to another field, its attach event may come before this
        // detach. editingRow then already names the new row, and the popup stays raised.
        if (editingRow == row) {
            togglePopupPosition(false);
        }
    }
    names[static_cast<std::size_t>(row)] = sender->text();
}

} // namespace tavrun
