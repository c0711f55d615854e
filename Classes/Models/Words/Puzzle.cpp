/*
 * Fills a level from its configuration record and answers questions about words against it.
 * `reset` copies the fields that are present and then draws one praise for each answer, which
 * `whatToSay` later only looks up, so asking twice gives the same praise. Words are checked by a
 * linear search through the level's lists and, for extra words, the list shared by all levels.
 */
#include "Models/Words/Puzzle.h"

#include "Core/Config/ConfigController.h"
#include "Core/Globals.h"

#include <algorithm>

namespace tavrun {
namespace {

void assign(std::string& field, const DynamicValue& value)
{
    field = value.asString();
}

void assign(int& field, const DynamicValue& value)
{
    field = value.asInt();
}

void assign(DynamicValueList& field, const DynamicValue& value)
{
    field = value.asValueVector();
}

// The field's type picks the `assign` overload, and so the conversion; an absent key leaves the
// field untouched.
template <typename Field>
void readIfPresent(const DynamicValueMap& record, std::string_view key, Field& field)
{
    if (const auto entry = record.find(key); entry != record.end()) {
        assign(field, entry->second);
    }
}

/// The longer the word, the likelier and the louder the praise.
LoudSay drawPraise(std::size_t length)
{
    if (length < 2) {
        return LoudSay::None;
    }
    if (length == 2) {
        return Globals::getRand(0, 4) == 0 ? LoudSay::Good : LoudSay::None;
    }
    const LoudSay loudest = length <= 4 ? LoudSay::Good : LoudSay::Awesome;
    // The draw runs over the enum's numeric values, with the upper bound left out, hence the + 1.
    // Three or four bytes draw from None, Great and Good; longer words draw from all six.
    // Reordering `LoudSay` changes these odds.
    return static_cast<LoudSay>(Globals::getRand(0, static_cast<long>(loudest) + 1));
}

// If every pair joins to the same text both ways round, no order of the whole list can read
// differently. "A", "A" has no other order; "A", "B" has one.
bool hasAnotherOrder(const DynamicValueList& letters)
{
    return std::ranges::any_of(letters, [&](const DynamicValue& one) {
        return std::ranges::any_of(letters, [&](const DynamicValue& other) {
            return Puzzle::getWord({one, other}) != Puzzle::getWord({other, one});
        });
    });
}

} // namespace

bool containsWord(const DynamicValueList& words, std::string_view word)
{
    return std::ranges::any_of(words, [word](const DynamicValue& entry) {
        return entry.isString() ? entry.asStringView() == word : entry.asString() == word;
    });
}

void Puzzle::reset(const DynamicValueMap& level)
{
    readIfPresent(level, "unlocks", unlockedPuzzleId);
    readIfPresent(level, "letters", letters);
    readIfPresent(level, "solutions", solutions);
    readIfPresent(level, "game_end_reward", gameEndReward);
    readIfPresent(level, "coins_per_word", coinsPerWord);
    readIfPresent(level, "extra_words", extraWords);
    readIfPresent(level, "hint_costs", hintCosts);
    readSpecialWord(level["special_word"]);

    // Without this the answers of the previous level would still earn praise.
    praiseByWord.clear();
    for (const DynamicValue& answer : solutions) {
        const std::string word = answer.asString();
        praiseByWord[word] = drawPraise(word.size());
    }
}

void Puzzle::readSpecialWord(const DynamicValue& special)
{
    if (!special.isMap()) {
        specialWord.clear();
        specialWordReward = 0;
        return;
    }
    // Within a special word's map a missing key keeps the earlier value; only a value that is not
    // a map clears both.
    readIfPresent(special.asValueMap(), "word", specialWord);
    readIfPresent(special.asValueMap(), "reward", specialWordReward);
}

void Puzzle::updateGlobalExtraWordList()
{
    assign(globalExtraWords, ConfigController::sharedController()->getValueForKeyInConfig("words", "2letter"));
}

std::string Puzzle::getWord(const DynamicValueList& list)
{
    std::string word;
    for (const DynamicValue& letter : list) {
        word += letter.asString();
    }
    return word;
}

void Puzzle::shuffleLetters()
{
    // The loop below ends only when the text changes, so a wheel such as "A", "A" would keep it
    // running forever.
    if (!hasAnotherOrder(letters)) {
        return;
    }
    const std::string before = getWord(letters);
    // The text is compared, not the positions: swapping the two O's of "BOOK" reads the same and
    // calls for another pass.
    while (getWord(letters) == before) {
        for (std::size_t i = 1; i < letters.size(); ++i) {
            // `j` is drawn from 0 to `i` inclusive, so each letter is swapped with itself or an
            // earlier one.
            const auto j = static_cast<std::size_t>(Globals::getRand(0, static_cast<long>(i) + 1));
            if (j != i) {
                std::swap(letters[i], letters[j]);
            }
        }
    }
}

bool Puzzle::isSolutions(std::string_view word) const
{
    return containsWord(solutions, word);
}

bool Puzzle::isExtraWord(std::string_view word) const
{
    return containsWord(extraWords, word) || containsWord(globalExtraWords, word);
}

LoudSay Puzzle::whatToSay(std::string_view word) const
{
    const auto praise = praiseByWord.find(word);
    return praise != praiseByWord.end() ? praise->second : LoudSay::None;
}

} // namespace tavrun
