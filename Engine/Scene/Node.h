#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Graphics/DrawState.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
struct TouchListener;

/// Whether a node that is taken out of the tree loses its actions and timers, or only pauses them until it is back.
enum class Cleanup { Keep, Stop };

/// A thing in the scene graph. It has a box of its own size whose bottom left corner is the origin of its children;
/// its anchor, a point of that box, sits at its position in the parent, and it turns and scales about that point.
///
/// A parent holds its children. A removed child lasts until the end of the frame, so that a node may remove itself from
/// inside its own callback. Actions, timers and touch listeners run only while the node is on stage, and never keep it
/// alive. A node outside any scene calls its own `onEnter` and `onExit` to have them run.
class Node : public RefCounted {
public:
    static constexpr int kNoTag = -1;

    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    [[nodiscard]] const std::string& name() const { return particulars().name; }
    void setName(std::string_view name) { ownParticulars().name = name; }
    [[nodiscard]] int tag() const { return particulars().tag; }
    void setTag(int tag) { ownParticulars().tag = tag; }
    /// A second number at the owner's disposal.
    [[nodiscard]] int actionTag() const { return particulars().actionTag; }
    void setActionTag(int tag) { ownParticulars().actionTag = tag; }
    /// The member name under which a layout offers the node to its view.
    [[nodiscard]] const std::string& customProperty() const { return particulars().customProperty; }
    void setCustomProperty(std::string_view property) { ownParticulars().customProperty = property; }

    [[nodiscard]] Vec2 position() const { return pose.position; }
    void setPosition(Vec2 position) { pose.position = position; }
    void setX(float x) { pose.position.x = x; }
    void setY(float y) { pose.position.y = y; }
    /// In fractions of the size: (0, 0) is the bottom left corner, `kCenter` the middle.
    [[nodiscard]] Vec2 anchor() const { return pose.anchor; }
    void setAnchor(Vec2 anchor) { pose.anchor = anchor; }
    [[nodiscard]] Size size() const { return pose.size; }
    void setSize(Size size) { pose.size = size; }
    [[nodiscard]] float scaleX() const { return pose.scale.x; }
    [[nodiscard]] float scaleY() const { return pose.scale.y; }
    void setScale(float scale) { pose.scale = {scale, scale}; }
    void setScale(float x, float y) { pose.scale = {x, y}; }
    /// In degrees, clockwise.
    [[nodiscard]] float rotation() const { return pose.rotation; }
    void setRotation(float degrees);

    [[nodiscard]] bool isVisible() const { return appearance.visible; }
    void setVisible(bool visible) { appearance.visible = visible; }
    /// Whether the node is on stage and neither it nor any node above it is hidden.
    [[nodiscard]] bool isShown() const;
    /// Colour and opacity multiply down the tree. The alpha of a colour is not used.
    [[nodiscard]] Color color() const { return {appearance.tint.r, appearance.tint.g, appearance.tint.b}; }
    void setColor(Color color) { appearance.tint = {color.r, color.g, color.b, appearance.tint.a}; }
    [[nodiscard]] int opacity() const { return appearance.tint.a; }
    void setOpacity(int opacity);

    [[nodiscard]] Affine toParentTransform() const;
    [[nodiscard]] Affine toWorldTransform() const;
    /// A point of this node's coordinates in the stage's, and back.
    [[nodiscard]] Vec2 toWorld(Vec2 local) const { return toWorldTransform().apply(local); }
    [[nodiscard]] Vec2 toLocal(Vec2 world) const { return toWorldTransform().unapply(world); }
    /// The node's position in the stage's coordinates.
    [[nodiscard]] Vec2 worldPosition() const;

    [[nodiscard]] Node* parent() const { return tree.parent; }
    /// In drawing order: by z, then by order of adding. Those with a negative z lie behind this node.
    [[nodiscard]] const std::vector<Ref<Node>>& children() const { return tree.children; }
    [[nodiscard]] int zOrder() const { return tree.z; }
    void setZOrder(int z);

    /// Adds a child, which enters at once if this node is on stage. One that has a parent leaves it first, keeping its
    /// actions. Null is ignored.
    void addChild(const Ref<Node>& child);
    void addChild(const Ref<Node>& child, int z);
    void removeChild(Node* child, Cleanup cleanup = Cleanup::Stop);
    void removeAllChildren(Cleanup cleanup = Cleanup::Stop);
    void removeFromParent(Cleanup cleanup = Cleanup::Stop);

    /// The first direct child of that name; null if there is none, or if it is not a `T`.
    template <typename T = Node>
    [[nodiscard]] T* child(std::string_view name) const
    {
        return dynamic_cast<T*>(childNamed(name));
    }
    [[nodiscard]] Node* childWithTag(int tag) const;

    /// The first node at any depth below with that name or custom property. Each further step of a path such as
    /// "option2/buyBtn" is looked for below the one before.
    template <typename T = Node>
    [[nodiscard]] T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(descendantAt(path));
    }

    [[nodiscard]] bool isOnStage() const { return onStage; }
    /// Overrides call these, which pass the step on to the children.
    virtual void onEnter();
    virtual void onExit();

    /// Starts an action (see Actions.h) on this node.
    void run(const Ref<Action>& action, int tag = kNoTag);
    void stopActions(int tag);
    void stopAllActions();
    [[nodiscard]] bool hasActions() const { return runningActions > 0; }

    /// Timers keyed by this node and a name; see `Scheduler`.
    void schedule(std::string_view name, float interval, std::function<void(float)> callback);
    void scheduleOnce(std::string_view name, float delay, std::function<void()> callback);
    void unschedule(std::string_view name);
    [[nodiscard]] bool isScheduled(std::string_view name) const;

    /// Has `update` called on every frame, with the frame time in seconds.
    void startUpdates();
    void stopUpdates();
    virtual void update(float /*seconds*/) {}

    /// The listener stays across leaving and entering the stage.
    void addTouchListener(TouchListener listener);
    void removeTouchListeners();
    [[nodiscard]] const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const
    {
        return particulars().touchHooks;
    }

    /// Points to the node and dies with it, so that a `weak_ptr` made from it tells whether the node still exists.
    [[nodiscard]] const std::shared_ptr<Node*>& lifeline();

    /// Whether this node cuts off what its children show at a point of the stage.
    [[nodiscard]] virtual bool clipsAway(Vec2 /*world*/) const { return false; }

    /// Draws this node and everything below it.
    void render(Renderer& renderer, const DrawState& parentState);

protected:
    /// Draws what the node itself shows.
    virtual void draw(Renderer& /*renderer*/, const DrawState& /*state*/) {}
    /// Draws the node between its children. A node that clips them wraps this.
    virtual void drawWithChildren(Renderer& renderer, const DrawState& state);

    /// Makes the position that of the bottom left corner, wherever the anchor is.
    void placeByCorner() { pose.placedByCorner = true; }

private:
    friend class ActionRunner;

    [[nodiscard]] Node* childNamed(std::string_view name) const;
    [[nodiscard]] Node* descendantAt(std::string_view path) const;
    void insertInOrder(const Ref<Node>& child);
    void stopEverythingBelow();

    struct {
        Vec2 position;
        Vec2 anchor;
        Size size;
        Vec2 scale{1, 1};
        float rotation = 0;
        /// The cosine and sine of the rotation.
        Vec2 heading{1, 0};
        bool placedByCorner = false;
    } pose;
    /// Beside the pose, which an action changes, since the action's every step asks for it too.
    bool onStage = false;
    struct {
        Color tint = kWhite;
        bool visible = true;
    } appearance;
    struct {
        Node* parent = nullptr;
        std::vector<Ref<Node>> children;
        int z = 0;
    } tree;
    int runningActions = 0;
    /// What a frame does not look at, kept apart from what it does: a frame's walk through thousands of nodes touches
    /// each node's memory twice, for its actions and for its drawing, and a node that is small costs fewer fetches.
    struct Particulars {
        std::string name;
        std::string customProperty;
        int tag = kNoTag;
        int actionTag = 0;
        std::vector<std::shared_ptr<TouchListener>> touchHooks;
        std::shared_ptr<Node*> selfLink;
    };
    /// Null until the node has any.
    std::unique_ptr<Particulars> particular;
    [[nodiscard]] const Particulars& particulars() const;
    Particulars& ownParticulars();
};

} // namespace engine
