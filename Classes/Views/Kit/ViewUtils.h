#pragma once

#include "Core/Config/Islands.h"
#include "Core/Globals.h"
#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Events/Touch.h"
#include "Views/Kit/CustomButtonEvent.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GradientLayer;
class Node;
class Sprite;
class Widget;
} // namespace engine

namespace tavrun {

class ListeningNode;
class PopupLayer;
enum class GameType;
enum class RoomType;

/// The area that every screen is drawn for, in units.
inline constexpr engine::Size kDesignSize{300, 450};
inline constexpr engine::Color kDisabledTint{166, 166, 166};

/// The toolbox of the views. The instance holds the handlers of the buttons that are wired in code rather than by a
/// layout; all else is static. A helper that is given null, or misses a child that it looks for, does nothing.
class ViewUtils final : public Singleton<ViewUtils> {
public:
    using ButtonHandler = std::function<void(engine::Widget* button, CustomButtonEvent event)>;
    /// Tells whether the picture was saved, and its full path.
    using ScreenshotHandler = std::function<void(bool saved, const std::string& path)>;

    struct LogoInfo {
        float scale = 1;
        float y = 0;
    };

    static constexpr std::array<std::string_view, 4> IndexToColorStringCap{"Red", "Green", "Yellow", "Blue"};
    /// The seat's colour as the player's language names it, for a message about the seat; "" for no seat.
    [[nodiscard]] static std::string getSeatColourName(int seat);

    /// Gives the button the press feedback and its one handler, until the target, the view that owns the button, is
    /// destroyed or removes it sooner.
    void addButtonListener(engine::Widget* button, ButtonHandler handler, const ListeningNode* target);
    static void addListenerToButtons(engine::Node* parent, const DynamicValueList& names, const ButtonHandler& handler,
                                     const ListeningNode* target);
    void removeAllListenerByTarget(const engine::Node* target);
    static void buttonTouchEvent(engine::Widget* sender, engine::TouchPhase phase);

    static void setButtonState(engine::Widget* button, bool enabled);
    /// A busy button is disabled, with its "base" grey and its "spinner" turning; otherwise "base" has the colour.
    static void setButtonState(engine::Widget* button, engine::Color color, bool busy);
    /// Shows one of the button's children "open" and "closed".
    static void toggleButtonView(engine::Node* button, bool open);
    [[nodiscard]] static bool isButtonOpen(const engine::Node* button);
    /// Shows one of the game-service tooltip's children "signInView" and "signOutView".
    static void toggleSignInView(engine::Node* tooltip, bool signedIn);

    [[nodiscard]] static engine::Sprite* getActivitySpinner();
    /// The holder's "spinnerNode" is a pair of glyphs, "spinnerLarge" and "spinnerSmall", that turn against each other.
    static void startSpinner(engine::Node* holder);
    static void stopSpinner(engine::Node* holder);
    static void startSpinnerWithSpinNode(engine::Node* spinNode);
    static void stopSpinnerWithSpinNode(engine::Node* spinNode);
    /// These replace the node's actions with an endless turn: a busy glyph's quick one, or a slow one clockwise.
    static void spinMe(engine::Node* node);
    static void spinSlowly(engine::Node* node);

    [[nodiscard]] static std::string getLocalizedString(std::string_view key);
    [[nodiscard]] static std::string setLocalizedString(std::string_view key, const Globals::Tokens& tokens);
    [[nodiscard]] static std::string getLanguageIntial();
    static void findAndSetText(engine::Node* node, std::string_view childName, std::string_view text);
    /// Shows the value under `key` in the child of that name.
    static void setValueToLabel(engine::Node* node, std::string_view key, const DynamicValueMap& values);
    /// In the system's font. A side given as 0 follows from the text.
    [[nodiscard]] static engine::Size getLabelSize(float fontSize, std::string_view text, float height, float width);

    /// The size of the node's child "size".
    [[nodiscard]] static engine::Size getNodeSize(const engine::Node* node);
    /// Moves the popup so that its child "focusWidget" is halfway up the screen.
    static void focusWidget(PopupLayer* popup);
    static void autoPositionCloseButton(engine::Node* node);
    /// Where the logo stands: in the middle of the room that the lobby's menus and top bar leave, shrunk to fit it.
    /// Menus grown `menusGrowth` units taller leave that much less.
    [[nodiscard]] static LogoInfo getInfoForLogo(float menusGrowth = 0);
    /// How much taller the lobby's menus may grow and still leave the logo, when there is one, at its full size.
    [[nodiscard]] static float getSpareRoomAboveMenus(bool withLogo);

    /// The colours of the four seats; white for any other index.
    [[nodiscard]] static engine::Color getFlatColorByIndex(int index);
    [[nodiscard]] static engine::Color getGlossyColorByIndex(int index);
    [[nodiscard]] static engine::Color getDullColorByIndex(int index);
    [[nodiscard]] static engine::Color getBlockadeColor();
    /// Of a square of the Parcheesi track, from 1 to 68.
    [[nodiscard]] static engine::Color getBoxColor(int square);

    [[nodiscard]] static engine::GradientLayer* getGradientLayer(RoomType roomType, GameType gameType);
    /// Fills the shape of the node's child "stencil" with a gradient, and with its child "design" above that.
    static void formPopupDesign(engine::Node* node);
    static void formRoomSelectionUI(engine::Node* node, int type);
    static void addPopupGradient(engine::Node* node);
    static void setUpCloudAndBackground(engine::Node* node);
    /// Lays a round profile picture over the sprite, as its sibling. The id is a social-network id or an address.
    static void setImageInsideCircle(engine::Node* sprite, std::string_view id, float radius, bool isUrl);

    [[nodiscard]] static IslandType getIslandType(std::string_view buttonName);
    [[nodiscard]] static int getIslandWordLength(IslandType island);
    [[nodiscard]] static std::string getIslandName(IslandType island);

    /// At most ten portions that add up to the total, the larger ones last.
    [[nodiscard]] static DynamicValueList getRewardSplitCount(int total);
    /// Who accepted the player's gift and what that pays; "" for any other reward.
    [[nodiscard]] static std::string getSpecialRewardMessage(const DynamicValueMap& reward);
    [[nodiscard]] static std::string getTurnMissMessage(int misses, bool isOpponent);
    /// Saves the screen in the writable folder, and rests the button meanwhile.
    static void triggerScreenshotSharing(engine::Widget* button, engine::Node* node, ScreenshotHandler onSaved);

private:
    std::map<const engine::Widget*, ButtonHandler> listeners;
    std::map<const engine::Node*, std::vector<engine::Ref<engine::Widget>>> buttonsByTarget;

    friend Singleton;
    ViewUtils();
    ~ViewUtils();
};

} // namespace tavrun
