/*
 * Looks texts up in a table that is loaded on demand and dropped when the language changes. The
 * listener only clears the table; the next create call reads the file of the language that is then
 * current. File name and font come from one row of kLanguages, chosen anew at each call, so they
 * need no clearing. serveTextWidgets hands create and getFontName to the engine as its localizer.
 */
#include "Core/Language/LocalizedString.h"

#include "Core/Language/Application.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Widgets/Text.h"

#include <algorithm>
#include <array>

namespace tavrun {
namespace {

// Text and font are chosen separately: Bengali reads "en.plist" but is drawn with "bengali.ttf".
struct Language {
    LanguageType type;
    const char* initial;
    const char* font;
};

/// The first also serves every language that is not listed.
constexpr auto kLanguages = std::to_array<Language>({
    {LanguageType::English, "en", "bold.ttf"},
    {LanguageType::French, "fr", "bold.ttf"},
    {LanguageType::Spanish, "es", "bold.ttf"},
    {LanguageType::Portuguese, "pt", "bold.ttf"},
    {LanguageType::Hindi, "hi", ""},
    {LanguageType::Indonesian, "id", "bold.ttf"},
    {LanguageType::Gujarati, "en", "gujarati.ttf"},
    {LanguageType::SystemFont, "en", ""},
    {LanguageType::Bengali, "en", "bengali.ttf"},
});

const Language& currentLanguage()
{
    const auto* const found = std::ranges::find(kLanguages, Application::getCurrentLanguage(), &Language::type);
    return found != kLanguages.end() ? *found : kLanguages.front();
}

} // namespace

LocalizedString::LocalizedString()
    : localeListener(engine::makeRef<engine::CallbackListener>(kBeforeLocaleChanged, [this] { table.clear(); }))
{
    engine::events().add(localeListener);
}

LocalizedString::~LocalizedString()
{
    // The listener's callback holds `this`, so it has to leave the dispatcher before the table is
    // gone.
    engine::events().remove(localeListener);
}

void LocalizedString::serveTextWidgets()
{
    engine::setLocalizer({.text = create, .fontName = getFontName});
}

std::string LocalizedString::create(std::string_view key)
{
    LocalizedString& self = *getInstance();
    // A full reload empties the dispatcher, perhaps after a leaving view has brought the table back.
    engine::events().add(self.localeListener);
    // Emptiness is the only sign that a load is due, at the first look-up as after a change. A
    // file that yields no entries is therefore read again at each call.
    if (self.table.empty()) {
        self.table = engine::readPropertyList("localization/" + getLanguageFileName());
    }
    const auto entry = self.table.find(key);
    return entry != self.table.end() ? entry->second : std::string(key);
}

std::string LocalizedString::withTokens(std::string_view key, const Globals::Tokens& tokens)
{
    return Globals::replaceTokens(create(key), tokens);
}

std::string LocalizedString::getLanguageInitial()
{
    return currentLanguage().initial;
}

std::string LocalizedString::getLanguageFileName()
{
    return getLanguageInitial() + ".plist";
}

std::string LocalizedString::getFontName()
{
    return currentLanguage().font;
}

} // namespace tavrun
