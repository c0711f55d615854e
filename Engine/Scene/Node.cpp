/*
 * Keeps a tree of nodes in step with the stage and with their timers and actions, and draws it. A
 * child added to a node on stage is entered, and one removed from it is exited; both steps pass
 * down the tree and resume or pause timers on the way. The loops that enter, exit or remove
 * children walk a copy of the list, because a node's own code may change the list meanwhile. Child
 * lists stay sorted by z, on which insertion and drawing both rely. Transforms are worked out from
 * the pose at each request; only the cosine and sine of the rotation are stored.
 */
#include "Engine/Scene/Node.h"

#include "Engine/Animation/ActionRunner.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Events/Touch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

/// Direct children win over deeper nodes, so that a short path means the nearest node.
Node* nearestBelow(const Node& node, std::string_view label)
{
    for (Node* child : node.children()) {
        if (child->name() == label || child->customProperty() == label) {
            return child;
        }
    }
    // Each branch is searched to its bottom before the next, so a match deep below an early child
    // wins over a shallower one below a later child.
    for (const Node* child : node.children()) {
        if (Node* found = nearestBelow(*child, label)) {
            return found;
        }
    }
    return nullptr;
}

/// Asks for the memory of a node that is about to be drawn: what drawing reads of a node and of a sprite lies within
/// its first three lines.
void fetchAhead(const Node* node)
{
    const auto* const bytes = reinterpret_cast<const char*>(node);
    // Three lines of 64 bytes make 192 bytes. A prefetch is only a hint and does not fault, so
    // reaching past the end of a smaller object does no harm.
    for (int line = 0; line < 3; ++line) {
        __builtin_prefetch(bytes + line * 64);
    }
}

} // namespace

Node::Node() = default;

Node::~Node()
{
    stopAllActions();
    scheduler().cancelAll(this);
    // A child that is also held elsewhere outlives this node, and would otherwise keep a pointer
    // to a dead parent.
    for (Node* child : tree.children) {
        child->tree.parent = nullptr;
    }
}

void Node::setRotation(float degrees)
{
    // The heading is worked out here so that drawing needs no trigonometry per frame. Rotation and
    // heading must therefore change together.
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    pose.rotation = degrees;
    pose.heading = {std::cos(radians), std::sin(radians)};
}

bool Node::isShown() const
{
    for (const Node* node = this; node != nullptr; node = node->parent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return isOnStage();
}

void Node::setOpacity(int opacity)
{
    // Clamped before the narrowing, which would otherwise wrap: 300 becomes 255 here, not 44.
    appearance.tint.a = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
}

Affine Node::toParentTransform() const
{
    const auto [cosine, sine] = pose.heading;
    const Vec2 pivot{pose.anchor.x * pose.size.width, pose.anchor.y * pose.size.height};
    // The two vectors are where the node's x and y axes point in the parent. At 90 degrees the x
    // axis becomes (0, -1), straight down, which makes the turn clockwise.
    Affine transform{Vec2{cosine, -sine} * pose.scale.x, Vec2{sine, cosine} * pose.scale.y, {}};
    // Chooses the origin so that the pivot lands on the position, or on position plus pivot when
    // placed by the corner. With size 100 by 50, a centred anchor, scale 2 and position (200,
    // 100), the pivot (50, 25) turns into (100, 50), so the origin is (100, 50), or (150, 75) when
    // placed by the corner.
    transform.origin = (pose.placedByCorner ? pose.position + pivot : pose.position) - transform.turn(pivot);
    return transform;
}

Affine Node::toWorldTransform() const
{
    // Climbs to the root on every call, so the cost grows with the depth of the node.
    return tree.parent != nullptr ? tree.parent->toWorldTransform() * toParentTransform() : toParentTransform();
}

Vec2 Node::worldPosition() const
{
    // The position is already in the parent's coordinates, so this node's own turn and scale play
    // no part.
    return tree.parent != nullptr ? tree.parent->toWorld(pose.position) : pose.position;
}

void Node::setZOrder(int z)
{
    tree.z = z;
    if (tree.parent != nullptr) {
        // The list may hold the last reference to this node, so another is taken before the erase.
        // Even with an unchanged z, the node moves behind its equals in the list and is drawn
        // after them.
        const Ref<Node> self = this;
        std::erase(tree.parent->tree.children, self);
        tree.parent->insertInOrder(self);
    }
}

void Node::insertInOrder(const Ref<Node>& child)
{
    // The upper bound puts a newcomer after those of equal z: a 0 added to 0, 0, 1 goes in at
    // index 2. The child's z must be set beforehand.
    const auto place = std::ranges::upper_bound(tree.children, child->zOrder(), {}, &Node::zOrder);
    tree.children.insert(place, child);
}

void Node::addChild(const Ref<Node>& child)
{
    if (child) {
        addChild(child, child->zOrder());
    }
}

void Node::addChild(const Ref<Node>& child, int z)
{
    // The argument may be an element of the very list that the child is about to leave.
    const Ref<Node> added = child; // NOLINT(performance-unnecessary-copy-initialization)
    if (!added) {
        return;
    }
    // Leaving comes first, so a node on stage is exited from its old place before it enters the
    // new one.
    added->removeFromParent(Cleanup::Keep);
    added->tree.parent = this;
    added->tree.z = z;
    insertInOrder(added);
    if (isOnStage() && !added->isOnStage()) {
        added->onEnter();
    }
}

void Node::removeChild(Node* child, Cleanup cleanup)
{
    if (child == nullptr || child->parent() != this) {
        return;
    }
    // The list may hold the last reference, and the steps below still use the child.
    keepForThisFrame(child);
    // Out of the list first, so that an exit step which removes its own node again finds nothing to do.
    const bool wasListed = std::erase_if(tree.children, [child](const Node* each) { return each == child; }) > 0;
    if (wasListed && child->isOnStage()) {
        child->onExit();
    }
    // Comes after the exit step, so that whatever that step started on the child is stopped as
    // well.
    if (cleanup == Cleanup::Stop) {
        child->stopEverythingBelow();
    }
    // The exit step may have given the child another parent or put it back on stage here; the link
    // is cut only if neither happened.
    if (child->parent() == this && !child->isOnStage()) {
        child->tree.parent = nullptr;
    }
}

void Node::removeAllChildren(Cleanup cleanup)
{
    // The copy also holds a reference to each child. One that an earlier child's exit step has
    // already taken out is passed over by the parent check in removeChild.
    for (Node* child : std::vector(tree.children)) {
        removeChild(child, cleanup);
    }
}

void Node::removeFromParent(Cleanup cleanup)
{
    if (tree.parent != nullptr) {
        tree.parent->removeChild(this, cleanup);
    }
}

void Node::stopEverythingBelow()
{
    stopAllActions();
    scheduler().cancelAll(this);
    for (Node* child : tree.children) {
        child->stopEverythingBelow();
    }
}

Node* Node::childNamed(std::string_view name) const
{
    const auto found = std::ranges::find(tree.children, name, &Node::name);
    return found != tree.children.end() ? found->get() : nullptr;
}

Node* Node::childWithTag(int tag) const
{
    const auto found = std::ranges::find(tree.children, tag, &Node::tag);
    return found != tree.children.end() ? found->get() : nullptr;
}

Node* Node::descendantAt(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    Node* first = path.empty() ? nullptr : nearestBelow(*this, path.substr(0, slash));
    // For "option2/buyBtn" the first step finds "option2" and the rest is sought below it. There
    // is no going back: if that node has no "buyBtn", the result is null even if another "option2"
    // has one.
    return first != nullptr && slash != std::string_view::npos ? first->descendantAt(path.substr(slash + 1)) : first;
}

void Node::onEnter()
{
    onStage = true;
    scheduler().setPaused(this, false);
    // An enter step may add children, which enter there and then, or remove some.
    for (Node* child : std::vector(tree.children)) {
        // Each condition is checked anew for every child, since an earlier child's enter step may
        // have removed this one, entered it, or taken this node off stage.
        if (isOnStage() && child->parent() == this && !child->isOnStage()) {
            child->onEnter();
        }
    }
}

void Node::onExit()
{
    onStage = false;
    scheduler().setPaused(this, true);
    for (Node* child : std::vector(tree.children)) {
        if (child->parent() == this && child->isOnStage()) {
            child->onExit();
        }
    }
}

void Node::run(const Ref<Action>& action, int tag)
{
    if (action) {
        actionRunner().start(*this, action, tag);
    }
}

void Node::stopActions(int tag)
{
    actionRunner().stop(*this, tag);
}

void Node::stopAllActions()
{
    actionRunner().stopAll(*this);
}

void Node::schedule(std::string_view name, float interval, std::function<void(float)> callback)
{
    scheduler().schedule(this, name, interval, std::move(callback));
    // A timer set while the node is off stage waits until onEnter resumes it.
    scheduler().setPaused(this, !isOnStage());
}

void Node::scheduleOnce(std::string_view name, float delay, std::function<void()> callback)
{
    scheduler().scheduleOnce(this, name, delay, std::move(callback));
    scheduler().setPaused(this, !isOnStage());
}

void Node::unschedule(std::string_view name)
{
    scheduler().cancel(this, name);
}

bool Node::isScheduled(std::string_view name) const
{
    return scheduler().isScheduled(this, name);
}

void Node::startUpdates()
{
    scheduler().startUpdates(this, [this](float seconds) { update(seconds); });
    scheduler().setPaused(this, !isOnStage());
}

void Node::stopUpdates()
{
    scheduler().stopUpdates(this);
}

const Node::Particulars& Node::particulars() const
{
    // Nodes without particulars share this one set of defaults for reading, so asking for a name
    // or tag allocates nothing.
    static const Particulars none;
    return particular ? *particular : none;
}

Node::Particulars& Node::ownParticulars()
{
    if (!particular) {
        particular = std::make_unique<Particulars>();
    }
    return *particular;
}

void Node::addTouchListener(TouchListener listener)
{
    ownParticulars().touchHooks.push_back(std::make_shared<TouchListener>(std::move(listener)));
}

void Node::removeTouchListeners()
{
    if (particular) {
        particular->touchHooks.clear();
    }
}

const std::shared_ptr<Node*>& Node::lifeline()
{
    std::shared_ptr<Node*>& link = ownParticulars().selfLink;
    if (!link) {
        // Made on first request. Holders should keep a weak_ptr, since a shared copy would outlast
        // the node and still point to it.
        link = std::make_shared<Node*>(this);
    }
    return link;
}

void Node::render(Renderer& renderer, const DrawState& parentState)
{
    // A hidden or fully transparent node takes everything below it out of the drawing too.
    if (appearance.visible && appearance.tint.a > 0) {
        const Color tint = appearance.tint == kWhite ? parentState.tint : parentState.tint * appearance.tint;
        drawWithChildren(renderer, {parentState.transform * toParentTransform(), tint});
    }
}

void Node::drawWithChildren(Renderer& renderer, const DrawState& state)
{
    const auto end = tree.children.end();
    auto child = tree.children.begin();
    // Each child's memory is asked for two children ahead: a walk through thousands of small nodes otherwise waits
    // for each of them in turn.
    const auto render = [&](auto each) {
        if (end - each > 2) {
            fetchAhead(each[2].get());
        }
        (*each)->render(renderer, state);
    };
    // The look-ahead in the loop starts at the third child, so the first two are asked for here.
    if (child != end) {
        fetchAhead(child->get());
    }
    if (end - child > 1) {
        fetchAhead(child[1].get());
    }
    // Relies on the list being sorted: with children at -1, 0 and 3, the one at -1 is drawn, then
    // this node, then the other two. The list must not change during the walk, which holds
    // iterators into it.
    for (; child != end && (*child)->zOrder() < 0; ++child) {
        render(child);
    }
    draw(renderer, state);
    for (; child != end; ++child) {
        render(child);
    }
}

} // namespace engine
