/*
 * Keeps the open popups in a map whose highest key is the top one, and places each with its
 * overlay in the base layer. A closed popup leaves the map at once but may stay visible while it
 * goes, so the map tells what is open and `isVisible` what is still on screen. When it has gone,
 * `popupGone` leads on a later frame to `comeBack`, which shows it again if that was asked for
 * meanwhile, or moves on the line of questions. The busy layer stands outside the map.
 */
#include "Controllers/PopupController.h"

#include "Engine/Core/Scheduler.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Scene/ColorLayer.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/Overlay.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Popups/GenericPopup.h"

#include <algorithm>
#include <vector>

namespace tavrun {
namespace {

constexpr engine::Color kBusyShade{0, 0, 0, 40};
constexpr int kUnderEveryPopup = -1;
constexpr auto kComingBackTimer = "comingBack";

constexpr ViewDeclaration kBusyLayout{"", "spin.csb", "Classes/Controllers/PopupController"};
const NamedChild kBusySpinner{kBusyLayout, "", "spinner"};

} // namespace

PopupController::PopupController() = default;

PopupController::~PopupController()
{
    comingBack.clear();
    questions.clear();
    for (const auto& [type, popup] : cache) {
        // The timer's callback holds a bare pointer to the popup, which the cache is about to let
        // go.
        engine::scheduler().cancel(popup.get(), kComingBackTimer);
        popup->removeFromParent();
    }
    if (spinnerLayer) {
        spinnerLayer->removeFromParent();
    }
    if (baseLayer) {
        baseLayer->removeFromParent();
    }
}

engine::Layer* PopupController::getBaseLayer()
{
    if (!baseLayer) {
        baseLayer = engine::makeRef<engine::Layer>();
    }
    return baseLayer;
}

engine::ColorLayer* PopupController::getSpinnerLayer()
{
    if (!spinnerLayer) {
        spinnerLayer = engine::makeRef<engine::ColorLayer>(kBusyShade);
        // If the layout cannot be loaded, the layer is just the shade, so `showSpinnerLayer` looks
        // for the root again before it sets the text.
        if (engine::Node* root = engine::layouts::load(kBusyLayout.layout)) {
            root->setName("root");
            root->setPosition(spinnerLayer->size().center());
            spinnerLayer->addChild(root);
        }
    }
    return spinnerLayer;
}

void PopupController::showSpinnerLayer(std::string_view message)
{
    // While the layer is up, a further call changes nothing, and the first message stays.
    if (isBusy()) {
        return;
    }
    engine::ColorLayer* layer = getSpinnerLayer();
    getBaseLayer()->addChild(layer);
    if (engine::Node* root = layer->child("root")) {
        ViewUtils::findAndSetText(root, "message", message);
        ViewUtils::spinSlowly(kBusySpinner.in(root));
    }
    layer->setVisible(true);
}

void PopupController::hideSpinnerLayer()
{
    if (spinnerLayer) {
        // `isBusy` goes by the parent, so the layer has to be detached and not merely hidden. The
        // member keeps it for the next time.
        spinnerLayer->removeFromParent(engine::Cleanup::Keep);
        spinnerLayer->setVisible(false);
    }
}

bool PopupController::isBusy() const
{
    return spinnerLayer && spinnerLayer->parent() != nullptr;
}

void PopupController::showPopup(PopupLayer* popup, PopupConfig config)
{
    if (popup == nullptr) {
        return;
    }
    // Visible but not on the stack means that the popup is still leaving.
    if (popup->isVisible()) {
        if (!isOnStack(popup)) {
            comingBack[popup] = config;
        }
        return;
    }
    if (!config.keepOpenPopups) {
        // This comes before the new key is drawn, because it may set the counter back.
        closeAllButQuestion();
    }
    const auto overlay = engine::makeRef<Overlay>();
    overlay->initChildren(config.overlayColor, config.swallowTouches, config.closeOnOverlayTap);
    // A notice that lets touches through is no question: while one dims the screen, the notice waits under it, and the
    // back key answers the question first.
    const bool dims = config.overlayColor.a != 0;
    const bool isNotice = !dims && !config.swallowTouches && config.closeOnOverlayTap;
    const bool underneath = isNotice && std::ranges::any_of(stack, [](const auto& open) { return open.second.dims; });
    // With keys 1 and 2 open and one of them dimming, a notice gets key 0 and the next one -1, so
    // 2 stays on top and the counter does not move. `stack.begin()` is valid here, since
    // `underneath` is true only if some entry dims.
    stack[underneath ? stack.begin()->first - 1 : ++keyCounter] = {popup, overlay, dims};
    getBaseLayer()->addChild(overlay, underneath ? kUnderEveryPopup : 0);
    getBaseLayer()->addChild(popup, underneath ? kUnderEveryPopup : 0);
    popup->show();
}

void PopupController::popupGone(PopupLayer* popup)
{
    // On a later frame: a popup that goes with its scene hears of its end twice, from its exit and from leaving.
    engine::scheduler().scheduleOnce(popup, kComingBackTimer, 0, [popup] {
        // The controller may be gone by that frame, so it is looked up then instead of being
        // captured.
        if (PopupController* popups = existing()) {
            popups->comeBack(popup);
        }
    });
}

void PopupController::comeBack(PopupLayer* popup)
{
    // Not while the whole screen is gone, which took its popups with it, nor once the popup has been opened again.
    if (popup->isVisible() || !getBaseLayer()->isOnStage()) {
        return;
    }
    // The entry is taken out before the popup is shown, because `showPopup` may clear out
    // `comingBack` itself.
    if (const auto waiting = comingBack.extract(popup)) {
        showPopup(popup, waiting.mapped());
    }
    if (popup == cached<GenericPopup>()) {
        askNextQuestion();
    }
}

bool PopupController::isOnStack(const PopupLayer* popup) const
{
    return std::ranges::find(stack, popup, [](const auto& open) { return open.second.popup.get(); }) != stack.end();
}

void PopupController::closeAllButQuestion()
{
    // A question that waits for its answer may be the only way on, as the tutorial's last word is.
    const GenericPopup* box = cached<GenericPopup>();
    // Only the message box is spared, and only while it is stubborn. Any other stubborn popup is
    // closed.
    const auto isQuestion = [box](const PopupLayer* popup) { return popup == box && popup->isStubborn(); };
    std::erase_if(comingBack, [&](const auto& waiting) { return !isQuestion(waiting.first); });
    // Closing takes entries out of the stack, which must not happen while the loop walks it. A key
    // that another popup's exit has closed meanwhile is simply not found.
    std::vector<int> closing;
    for (const auto& [key, open] : stack) {
        if (!isQuestion(open.popup)) {
            closing.push_back(key);
        }
    }
    for (const int key : closing) {
        closePopup(key);
    }
    // The counter may restart only when no key is left. If a question keeps key 1 while 2 is
    // closed, the next popup gets 3 and lands above it.
    if (stack.empty()) {
        keyCounter = 0;
    }
}

void PopupController::OpenPopup::hide() const
{
    popup->hide();
    overlay->hide();
}

// A popup leaves the stack before it hears of it, so that its exit may open or close others.
void PopupController::closePopup(int key)
{
    if (const auto closed = stack.extract(key)) {
        closed.mapped().hide();
    }
}

void PopupController::closePopup(PopupLayer* popup)
{
    comingBack.erase(popup);
    const auto entry = std::ranges::find(stack, popup, [](const auto& open) { return open.second.popup.get(); });
    if (entry != stack.end()) {
        closePopup(entry->first);
    }
}

void PopupController::closePopup(bool all)
{
    if (!all) {
        hideTopPopup();
        return;
    }
    keyCounter = 0;
    comingBack.clear();
    questions.clear();
    // The stack is emptied before the first popup is hidden, so one that opens during an exit goes
    // onto the new stack and is not closed by this loop.
    for (const auto& [key, closed] : std::exchange(stack, {})) {
        closed.hide();
    }
}

void PopupController::hideTopPopup()
{
    // With nothing open this passes null, which matches no entry, since `showPopup` refuses null.
    closePopup(topPopup());
}

void PopupController::closePopupOfOverlay(const Overlay* overlay)
{
    const auto entry = std::ranges::find(stack, overlay, [](const auto& open) { return open.second.overlay.get(); });
    if (entry != stack.end()) {
        closePopup(entry->first);
    }
}

PopupLayer* PopupController::topPopup() const
{
    return stack.empty() ? nullptr : stack.rbegin()->second.popup.get();
}

bool PopupController::isTopPopup(const PopupLayer* popup) const
{
    // Without the first check, null would count as the top popup of an empty stack.
    return isPopupOpen() && topPopup() == popup;
}

bool PopupController::isTopPopupStubborn() const
{
    return isBusy() || (isPopupOpen() && topPopup()->isStubborn());
}

bool PopupController::takeBackKey()
{
    // The busy layer counts here too, so the back key is held while it shows, even with no popup
    // open.
    if (isTopPopupStubborn()) {
        return true;
    }
    if (!isPopupOpen()) {
        return false;
    }
    hideTopPopup();
    return true;
}

// `cached` casts the result down without a check, so an entry must be filed under the popup's own
// class, as `init` does.
PopupLayer* PopupController::cachedPopup(std::type_index type) const
{
    const auto entry = cache.find(type);
    return entry != cache.end() ? entry->second.get() : nullptr;
}

} // namespace tavrun
