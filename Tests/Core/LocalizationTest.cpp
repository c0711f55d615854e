/*
 * Checks the translation tables against each other and then how the current language is found and
 * followed. The language comes from the player's choice or, without one, from the device, whose
 * answer is faked through host. Changing it has to reach both the table used for lookups and the
 * texts already on screen.
 */
#include "Core/Language/Application.h"
#include "Core/Language/LocalizedString.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Support/Game/GameTest.h"

#include <set>

namespace tavrun {
namespace {

using Localization = support::GameTest;

/// Every %TOKEN% of the text.
std::multiset<std::string> tokensOf(const std::string& text)
{
    // A multiset ignores the order, which a translation may change, but still notices a token that
    // is used twice in one language and once in another.
    std::multiset<std::string> tokens;
    for (auto start = text.find('%'); start != std::string::npos; start = text.find('%', start + 1)) {
        // In "100% of %NAME%" the search from the first percent sign stops at once at the space,
        // so nothing is taken. From the second it runs over NAME to the closing sign and takes
        // "%NAME%".
        const auto end = text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789", start + 1);
        if (end != std::string::npos && end > start + 1 && text[end] == '%') {
            tokens.insert(text.substr(start, end - start + 1));
            // Continuing after the closing sign keeps it from being read as the start of another
            // token.
            start = end;
        }
    }
    return tokens;
}

std::size_t countOf(std::string_view part, const std::string& text)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(Localization, EveryTableHasEveryKeyOnceWithItsTokens)
{
    const engine::PropertyList english = engine::readPropertyList("localization/en.plist");
    // With an empty English table, the comparisons against it would have nothing to check.
    ASSERT_FALSE(english.empty());
    for (const std::string initial : {"en", "fr", "es", "pt", "hi", "id"}) {
        const std::string file = "localization/" + initial + ".plist";
        const engine::PropertyList table = engine::readPropertyList(file);
        // The loaded table holds a key once even if the file has it twice, so a repeated key shows
        // up as more tags than entries.
        EXPECT_EQ(countOf("<key>", engine::files().read(file)), table.size()) << file << " has a key twice";
        for (const auto& [key, text] : table) {
            EXPECT_TRUE(english.contains(key)) << "only " << file << " has " << key;
            EXPECT_FALSE(text.empty()) << file << ": " << key;
        }
        for (const auto& [key, text] : english) {
            // This must stop the test, since at() on a missing key would throw in the next line.
            ASSERT_TRUE(table.contains(key)) << file << " lacks " << key;
            EXPECT_EQ(tokensOf(table.at(key)), tokensOf(text)) << file << ": " << key;
        }
    }
}

TEST_F(Localization, TheDeviceDecidesUntilThePlayerChooses)
{
    // Codes are matched whole: "pt" is known, but "pt-BR" falls back to English like the
    // unsupported "de". "in" is the older code for Indonesian and leads to "id".
    for (const auto& [code, initial] :
         {std::pair{"de", "en"}, {"pt", "pt"}, {"pt-BR", "en"}, {"in", "id"}, {"es", "es"}, {"hi", "hi"}}) {
        host.answer("EngineSupport.getCurrentLanguage", code);
        EXPECT_EQ(LocalizedString::getLanguageInitial(), initial) << code;
    }
    Application::setCurrentLanguage(LanguageType::French);
    EXPECT_EQ(LocalizedString::getLanguageFileName(), "fr.plist");
    // Type 0 withdraws the choice, so the device decides again, and its last answer in the loop
    // above was "hi".
    Application::setCurrentLanguage(LanguageType{0});
    EXPECT_EQ(Application::getCurrentLanguage(), LanguageType::Hindi);
    EXPECT_EQ(LocalizedString::getFontName(), "");

    Application::setCurrentLanguage(LanguageType::Gujarati);
    // Gujarati shows the English word here but still gets a font of its own.
    EXPECT_EQ(LocalizedString::create("YES"), "Yes");
    EXPECT_EQ(LocalizedString::getFontName(), "gujarati.ttf");
}

TEST_F(Localization, TextsOnScreenFollowAChangeOfLanguage)
{
    auto* known = add<engine::Text>();
    auto* unknown = add<engine::Text>();
    known->setText("YES");
    unknown->setText("no such key");
    EXPECT_EQ(known->text(), "Yes");

    // The text on screen is not set again, so it must have kept the key and not just the
    // translated word. A text that is no key stays as it is.
    Application::setCurrentLanguage(LanguageType::French);

    EXPECT_EQ(known->text(), "Oui");
    EXPECT_EQ(unknown->text(), "no such key");
}

TEST_F(Localization, TheTableFollowsTheLanguageAfterTheDispatcherWasEmptied)
{
    EXPECT_EQ(LocalizedString::create("YES"), "Yes");
    // This also removes whatever the localization itself had subscribed. If the table relied on a
    // subscription made once at the first lookup, the change of language below would go unnoticed
    // and "NO" would stay "No".
    engine::events().removeAll();
    EXPECT_EQ(LocalizedString::create("NO"), "No");

    Application::setCurrentLanguage(LanguageType::Indonesian);

    EXPECT_EQ(LocalizedString::create("NO"), "Tidak");
}

} // namespace
} // namespace tavrun
