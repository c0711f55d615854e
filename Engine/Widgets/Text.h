#pragma once

#include "Engine/Graphics/TextBlock.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

class EventListener;

/// The event on which every text widget shows itself again.
inline constexpr std::string_view kAfterLocaleChanged = "director_after_locale_changed";

/// How the game turns keys into words. Until it installs one, every key shows as itself.
struct Localizer {
    std::function<std::string(std::string_view key)> text;
    /// The current language's file below "fonts/", or "" for the system's font.
    std::function<std::string()> fontName;
};

void setLocalizer(Localizer localizer);

/// A widget that shows a text in the current language, and is as large as that text. It takes the language's font too,
/// unless it had no font when it was first given a text, or is named "langName".
class Text : public Widget {
public:
    Text();
    ~Text() override;

    /// Shows the current language's text for `key`.
    void setText(std::string_view key);
    /// Shows `text` as it is, in every language.
    void setLiteral(std::string_view text);

    /// What is shown.
    [[nodiscard]] const std::string& text() const { return block.text(); }
    /// What was given.
    [[nodiscard]] const std::string& key() const { return given; }
    [[nodiscard]] bool isLiteral() const { return literal; }

    [[nodiscard]] const TextStyle& style() const { return block.style(); }
    void setStyle(const TextStyle& style);
    /// The colour of the letters alone, whereas `setColor` tints their outline too.
    void setTextColor(Color color);

    void onLocaleChanged();

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    enum class FontSwap { Unknown, Never, Always };

    void show(std::string_view words);

    TextBlock block;
    std::string given;
    bool literal = false;
    FontSwap fontSwap = FontSwap::Unknown;
    Ref<EventListener> localeListener;
};

} // namespace engine
