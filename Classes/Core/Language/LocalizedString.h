#pragma once

#include "Core/Globals.h"
#include "Core/Singleton.h"
#include "Engine/Storage/PropertyList.h"

#include <string>
#include <string_view>

namespace engine {
class EventListener;
}

namespace tavrun {

/// The event on which the table of the old language is dropped, just before the texts on screen show themselves again.
inline constexpr std::string_view kBeforeLocaleChanged = "director_before_locale_changed";

/// The texts of the current language, by key. The table is read from "localization/" at the first look-up, and again
/// after each change of language.
class LocalizedString final : public Singleton<LocalizedString> {
public:
    LocalizedString();
    ~LocalizedString();

    /// Has the engine's text widgets look their texts and fonts up here from now on.
    static void serveTextWidgets();

    /// The text for the key, or the key itself when the table has none.
    [[nodiscard]] static std::string create(std::string_view key);
    /// The same with its tokens replaced: `withTokens("CONTINOUS_MISS", {{"%COUNT%", "3"}})`.
    [[nodiscard]] static std::string withTokens(std::string_view key, const Globals::Tokens& tokens);

    /// "en", "fr", "es", "pt", "hi" or "id".
    [[nodiscard]] static std::string getLanguageInitial();
    [[nodiscard]] static std::string getLanguageFileName();
    /// The file below "fonts/", or "" for the system's font.
    [[nodiscard]] static std::string getFontName();

private:
    engine::PropertyList table;
    engine::Ref<engine::EventListener> localeListener;
};

} // namespace tavrun
