#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Animation/Timeline.h"
#include "Views/Kit/View.h"

#include <vector>

namespace tavrun {

class LetterBox;

/// The answer grid: a row of letter boxes for each answer, named after it. Up to three answers stand in one column at
/// full size; more stand in two, scaled to the width of the layout's "size" node. A word without a row is ignored.
class PuzzleContainer final : public engine::Node, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"PuzzleContainer", "puzzleContainer.csb",
                                           "Classes/Views/Nodes/PuzzleContainer", "extrafound"};
    [[nodiscard]] static PuzzleContainer* createFromCSB();
    void initChildren();
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    /// Puts a level's empty rows in the place of the last one's.
    void initSolutionBoxes(const DynamicValueList& answers, std::string_view specialWord);
    [[nodiscard]] static engine::Ref<engine::Node> createNodeForWord(std::string_view word, bool special);
    void cleanLastSolutionBoxes();

    void revealSolution(std::string_view word, const DynamicValueList& letters);
    /// Fills a word's row without the found word's sparkle, as a resumed level shows it.
    void showFoundWord(std::string_view word);
    void highlightRemake(std::string_view word);
    /// Puts the letter into the word's first box that has no hint yet.
    void showHint(std::string_view letter, std::string_view word);
    /// The middle of the row's lower edge, in the stage's coordinates.
    [[nodiscard]] engine::Vec2 getPositionOfWord(std::string_view word) const;

    /// Shows the word on the extra-word banner, and answers where on the stage that is.
    engine::Vec2 runExtraWordAnim(std::string_view word);

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/) override {}

private:
    void addRow(std::string_view word, bool special, engine::Vec2 position);
    [[nodiscard]] std::vector<LetterBox*> boxesOf(std::string_view word) const;

    engine::Ref<engine::Timeline> timeline;
    engine::Node* boxesContainer = nullptr;
    engine::Node* extraWord = nullptr;
};

using PuzzleContainerReader = ViewReader<PuzzleContainer>;

} // namespace tavrun
