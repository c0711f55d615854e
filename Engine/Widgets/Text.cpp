/*
 * Keeps a text widget's words, font and box in step with the current language. Both setters
 * remember what was given and end in `show`, which restyles the block, fills it and takes over its
 * size. A locale event runs the same path again.
 */
#include "Engine/Widgets/Text.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Events/EventDispatcher.h"

namespace engine {

namespace {

/// The name of a text that stays in its own language's font, as in a list of languages.
constexpr std::string_view kKeepsItsFont = "langName";

} // namespace

void setLocalizer(Localizer localizer)
{
    immortal<Localizer>() = std::move(localizer);
}

Text::Text() : localeListener(makeRef<CallbackListener>(kAfterLocaleChanged, [this] { onLocaleChanged(); }))
{
    events().add(localeListener);
}

Text::~Text()
{
    // The listener's callback holds `this`, so it must leave the dispatcher before the widget is
    // gone.
    events().remove(localeListener);
}

void Text::setText(std::string_view key)
{
    given = key;
    literal = false;
    onLocaleChanged();
}

void Text::setLiteral(std::string_view text)
{
    given = text;
    literal = true;
    show(given);
}

void Text::onLocaleChanged()
{
    const Localizer& localizer = immortal<Localizer>();
    show(literal || !localizer.text ? given : localizer.text(given));
}

void Text::show(std::string_view words)
{
    if (fontSwap == FontSwap::Unknown) {
        // Settled once, by the style in force at the first text, even an empty one; a font set
        // later does not change the choice.
        fontSwap = style().font.empty() ? FontSwap::Never : FontSwap::Always;
    }
    if (words == text()) {
        return;
    }
    const Localizer& localizer = immortal<Localizer>();
    if (fontSwap == FontSwap::Always && localizer.fontName && name() != kKeepsItsFont) {
        TextStyle swapped = style();
        swapped.font = "fonts/" + localizer.fontName();
        block.setStyle(swapped);
    }
    block.setText(words);
    setSize(block.size());
}

void Text::setStyle(const TextStyle& style)
{
    block.setStyle(style);
    setSize(block.size());
}

void Text::setTextColor(Color color)
{
    TextStyle colored = style();
    colored.color = color;
    // The box keeps its size, since a colour alters no measure.
    block.setStyle(colored);
}

void Text::draw(Renderer& renderer, const DrawState& state)
{
    block.draw(renderer, state, size().center() - block.size().center());
}

} // namespace engine
