#pragma once

namespace tavrun {

/// The numbers are stored, and are the tags of the language buttons.
enum class LanguageType {
    English = 1,
    French = 3,
    Spanish = 6,
    Portuguese = 12,
    Hindi = 20,
    Indonesian = 21,
    // These three only choose a font; their texts are English.
    Gujarati = 22,
    SystemFont = 23,
    Bengali = 24,
};

/// The language that the game speaks: the player's choice, or the device's language until there is one.
class Application {
public:
    Application() = delete;

    [[nodiscard]] static LanguageType getCurrentLanguage();

    /// Stores the choice and has every text on screen show itself again.
    static void setCurrentLanguage(LanguageType language);
};

} // namespace tavrun
