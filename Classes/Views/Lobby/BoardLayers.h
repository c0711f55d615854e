#pragma once

#include "Views/Kit/BaseLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// A place in a layout for inviting friends to the board, with no behaviour of its own yet: it binds nothing and its
/// buttons do nothing. Nothing adds it to a scene.
class BoardInviteLayer final : public BaseLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"BoardInviteLayer", "board_invite_layer.csb",
                                           "Classes/Views/Layers/BoardInviteLayer"};

    [[nodiscard]] static BoardInviteLayer* createFromCSB();
    void initChildren() override {}
    void onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/) override {}
};

/// A friend list that a layout may hold, with no behaviour of its own yet: it hears friends come and go while it is on
/// screen, and does nothing with that.
class FriendListLayer final : public BaseLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"FriendListLayer", "", "Classes/Views/Layers/FriendListLayer"};

    void initChildren() override {}
    void onEnter() override;
    void onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/) override {}

private:
    void onFriendStatusUpdate() {}
};

using BoardInviteLayerReader = ViewReader<BoardInviteLayer>;
using FriendListLayerReader = ViewReader<FriendListLayer>;

} // namespace tavrun
