#pragma once

#include "Models/Match/BoardEvents.h"

#include <functional>
#include <optional>
#include <random>

namespace support {

/// Plays for every person at this device, unless told otherwise, picking at random, and stands in for the seat panels:
/// it ends each roll on the next frame, and has no turn clock. Where the board page is on screen, the board animates
/// the moves and asks the computer players to roll; without one, the driver does both in its place, ending each move
/// on the next frame. After each move it checks that the rules' board map agrees with the tokens.
class BoardDriver {
public:
    BoardDriver();
    ~BoardDriver();
    BoardDriver(const BoardDriver&) = delete;
    BoardDriver& operator=(const BoardDriver&) = delete;

    /// The page of the current match comes on screen. In the tutorial, its welcome is closed too.
    void enter();

    /// What a person does, for the seat on turn. The token and the number must be on offer.
    void pressDice();
    void pressToken(int token);
    void chooseNumber(int number);
    void runOutOfTime();
    /// Whatever is on offer, as a tutorial asks it: the roll, else the first number, else the last token.
    void takeWhatIsOffered();

    /// What a person could do now: roll, tap one of these tokens, or pick one of these numbers.
    [[nodiscard]] bool awaitsRoll() const { return diceEnabled; }
    [[nodiscard]] std::vector<int> offeredTokens() const;
    [[nodiscard]] std::vector<int> offeredNumbers() const;

    /// When false, the test does the tapping.
    bool playsForPeople = true;
    bool offersUndo = false;
    int movesShown = 0;
    std::mt19937 random;

private:
    void resume();
    void openTurn();
    void showRoll(const tavrun::board::DiceRoll& roll);
    void showTokens(const tavrun::board::HighlightTokens& offer);
    void showNumbers(const tavrun::board::SelectToken& offer);
    void showMove(const tavrun::board::MoveToken& move);
    void countMove();
    [[nodiscard]] static bool boardIsShown();
    void withdrawOffers();
    /// One thing happens at a time, so this replaces an answer that is pending.
    void answerLater(std::function<void()> answer);
    void tapLater(std::function<void()> tap);
    int pickFrom(const std::vector<int>& choices);

    bool diceEnabled = false;
    std::optional<tavrun::board::HighlightTokens> tokenOffer;
    std::optional<tavrun::board::SelectToken> numberOffer;
};

} // namespace support
