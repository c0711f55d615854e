#pragma once

#include "Engine/Widgets/ScrollView.h"

namespace engine {

/// A scroll view whose container holds a row or a column of items, laid out in order with a margin between them: from
/// the left, or from the top. With magnetic snapping on, a release glides the item nearest the middle there.
class ListView : public ScrollView {
public:
    static constexpr float kDefaultScrollSeconds = 0.5f;

    [[nodiscard]] const std::vector<Ref<Node>>& items() const { return list; }
    void pushBackItem(const Ref<Node>& item);
    void removeAllItems();
    [[nodiscard]] float itemsMargin() const { return margin; }
    void setItemsMargin(float units);
    void setMagneticToCenter(bool on) { magnetic = on; }
    [[nodiscard]] bool isMagneticToCenter() const { return magnetic; }

    /// The item's box in the container.
    [[nodiscard]] Rect itemBox(std::size_t index) const;
    /// The index of the item whose middle lies nearest the view's middle; -1 without items.
    [[nodiscard]] int centerItemIndex() const;
    /// Glides the item's middle to the view's middle; a time below 0 is the default.
    void scrollToItem(std::size_t index, float seconds = -1);
    /// Glides the item nearest the middle there.
    void snapToCenter();

    /// Lays the items out again, after one of them has changed its size.
    void refreshLayout();

protected:
    void onRelease(const Touch& touch) override;

private:
    std::vector<Ref<Node>> list;
    float margin = 0;
    bool magnetic = false;
};

} // namespace engine
