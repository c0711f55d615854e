/*
 * Builds the rows of a level and later finds them again by name. initSolutionBoxes() first returns
 * the old boxes to the shared LetterBoxPool, then hangs new rows under `boxesContainer`. Each row
 * is named after its word and its boxes are named "0", "1" and so on. The reveal, hint and
 * highlight methods rest on these names, which boxesOf() turns back into an ordered list.
 */
#include "Views/Word/PuzzleContainer.h"

#include "Engine/Widgets/Text.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Word/LetterBoxPool.h"

#include <algorithm>
#include <span>

namespace tavrun {
namespace {

// Boxes are taken from the pool and given back under this one kind, so both calls must keep using
// the same value.
constexpr auto kBoxKind = "normal";

constexpr float kBoxSide = 47;
constexpr float kBoxGap = 10;
constexpr float kPitch = kBoxSide + kBoxGap;
constexpr float kColumnGap = 40;
/// The centre of a row's first box, in the row.
constexpr engine::Vec2 kFirstBox{23, 46};
constexpr std::size_t kMostInOneColumn = 3;

using Words = std::span<const DynamicValue>;

const NamedChild kExtraWordText{PuzzleContainer::kView, "extraWord", "word"};

// The gap after the last box is not part of the word, so three letters take 3 * 57 - 10 = 161.
float widthOf(std::string_view word)
{
    return kPitch * static_cast<float>(word.size()) - kBoxGap;
}

float widestOf(Words words)
{
    float widest = 0;
    for (const DynamicValue& word : words) {
        widest = std::max(widest, widthOf(word.asString()));
    }
    return widest;
}

/// The height of a row in a column of that many.
float heightOf(std::size_t row, std::size_t rows)
{
    // Rows are stacked downwards around the container's origin, one pitch apart. Three rows get
    // 38.5, -18.5 and -75.5.
    return (static_cast<float>(rows) / 2 - static_cast<float>(row)) * kPitch - kBoxSide;
}

// The container also holds children that belong to the layout. They must survive a change of
// level, so cleaning passes them over.
bool isRow(const engine::Node& node)
{
    return node.name() != "size" && node.name() != "holder";
}

} // namespace

PuzzleContainer* PuzzleContainer::createFromCSB()
{
    return loadView<PuzzleContainer>();
}

bool PuzzleContainer::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("boxesContainer", boxesContainer) || offered.bind("extraWord", extraWord);
}

void PuzzleContainer::initChildren()
{
    timeline = runTimeline<PuzzleContainer>(this);
    timeline->rewind();
}

void PuzzleContainer::initSolutionBoxes(const DynamicValueList& answers, std::string_view specialWord)
{
    cleanLastSolutionBoxes();

    if (answers.size() <= kMostInOneColumn) {
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const std::string word = answers[i].asString();
            addRow(word, word == specialWord, {-widthOf(word) / 2, heightOf(i, answers.size())});
        }
        boxesContainer->setScale(1);
        return;
    }

    // An odd count puts the extra answer in the first column: seven answers give four rows on the
    // left and three on the right. Index 5 then lands in the right column at row 5 % 4 = 1.
    const std::size_t rows = (answers.size() + 1) / 2;
    const float secondColumn = widestOf(Words(answers).first(rows)) + kColumnGap;
    // The second offset already includes the first column and the gap. With widest words of five
    // and four letters it is 275 + 40 = 315, and the whole width is 315 + 218 = 533. Half of that
    // is taken from each x to centre the pair.
    const float width = secondColumn + widestOf(Words(answers).subspan(rows));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::string word = answers[i].asString();
        addRow(word, word == specialWord, {(i < rows ? 0 : secondColumn) - width / 2, heightOf(i % rows, rows)});
    }
    boxesContainer->setScale(ViewUtils::getNodeSize(boxesContainer).width / width);
}

void PuzzleContainer::addRow(std::string_view word, bool special, engine::Vec2 position)
{
    const engine::Ref<engine::Node> row = createNodeForWord(word, special);
    row->setPosition(position);
    boxesContainer->addChild(row);
}

engine::Ref<engine::Node> PuzzleContainer::createNodeForWord(std::string_view word, bool special)
{
    auto row = engine::makeRef<engine::Node>();
    row->setName(word);
    for (std::size_t i = 0; i < word.size(); ++i) {
        LetterBox* box = LetterBoxPool::getInstance()->getBoxForUse(kBoxKind);
        // If the pool yields no box, the row stays shorter than its word. The methods that fill
        // rows therefore go by the number of boxes found and not by the word alone.
        if (box == nullptr) {
            break;
        }
        box->setToDefault(special);
        box->setPosition(kFirstBox + engine::Vec2{kPitch * static_cast<float>(i), 0});
        box->setName(std::to_string(i));
        row->addChild(box);
    }
    return row;
}

void PuzzleContainer::cleanLastSolutionBoxes()
{
    // The loop works on a copy of the child list, because removing a row changes the original. The
    // copied references also keep a row alive until its turn is over.
    for (const engine::Ref<engine::Node>& row : std::vector(boxesContainer->children())) {
        if (!isRow(*row)) {
            continue;
        }
        // The boxes must be looked up while they still hang in the row. They are then detached
        // with Cleanup::Keep before the row goes, as the pool will hand them out again.
        for (LetterBox* box : boxesOf(row->name())) {
            LetterBoxPool::getInstance()->restoreBoxForLater(box, kBoxKind);
        }
        row->removeAllChildren(engine::Cleanup::Keep);
        row->removeFromParent();
    }
}

std::vector<LetterBox*> PuzzleContainer::boxesOf(std::string_view word) const
{
    std::vector<LetterBox*> boxes;
    if (const engine::Node* row = boxesContainer->child(word)) {
        // The number of boxes found so far is the name of the next one, so the list comes out in
        // reading order and ends at the first missing name. An unknown word gives an empty list.
        while (auto* box = row->child<LetterBox>(std::to_string(boxes.size()))) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

void PuzzleContainer::revealSolution(std::string_view word, const DynamicValueList& letters)
{
    const std::vector<LetterBox*> boxes = boxesOf(word);
    for (std::size_t i = 0; i < std::min(boxes.size(), letters.size()); ++i) {
        boxes[i]->showLetter(letters[i].asString());
        boxes[i]->showStarAnimEffect();
    }
}

void PuzzleContainer::showFoundWord(std::string_view word)
{
    const std::vector<LetterBox*> boxes = boxesOf(word);
    for (std::size_t i = 0; i < std::min(boxes.size(), word.size()); ++i) {
        boxes[i]->showLetter(word.substr(i, 1));
    }
}

void PuzzleContainer::highlightRemake(std::string_view word)
{
    std::ranges::for_each(boxesOf(word), &LetterBox::highlight);
}

void PuzzleContainer::showHint(std::string_view letter, std::string_view word)
{
    const std::vector<LetterBox*> boxes = boxesOf(word);
    // Repeated calls move along the word from its first box. Once every box shows a hint, the call
    // does nothing.
    if (const auto next = std::ranges::find_if_not(boxes, &LetterBox::isHintShown); next != boxes.end()) {
        (*next)->showHint(letter);
    }
}

engine::Vec2 PuzzleContainer::getPositionOfWord(std::string_view word) const
{
    // A word without a row is measured from the container's origin, so the caller still gets a
    // point.
    const engine::Node* row = boxesContainer->child(word);
    const engine::Vec2 corner = row != nullptr ? row->position() : engine::Vec2{};
    return boxesContainer->toWorld(corner + engine::Vec2{widthOf(word) / 2, kFirstBox.y / 2});
}

engine::Vec2 PuzzleContainer::runExtraWordAnim(std::string_view word)
{
    if (auto* text = kExtraWordText.in<engine::Text>(extraWord)) {
        text->setLiteral(word);
    }
    timeline->play("extrafound");
    return extraWord->worldPosition();
}

} // namespace tavrun
