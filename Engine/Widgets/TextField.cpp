/*
 * Edits a line of text for whichever field holds the keyboard, which one file-wide pointer tracks.
 * Attaching a field first detaches the previous holder, so at most one has it. Typing and deleting
 * work on whole UTF-8 characters, go through `setText` and then emit an event.
 */
#include "Engine/Widgets/TextField.h"

#include <algorithm>

namespace engine {

namespace {

TextField* fieldWithKeyboard = nullptr;

/// In UTF-8 every byte begins a character but those of the form 10xxxxxx.
bool beginsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
}

void dropLastCharacter(std::string& text)
{
    // Searches backwards for the byte that begins the last character. In "aé", bytes 61 C3 A9, it
    // skips A9, stops at C3 and leaves "a". The base of a reverse iterator lies one past its byte,
    // hence the `prev`.
    const auto last = std::find_if(text.rbegin(), text.rend(), beginsCharacter);
    text.erase(last == text.rend() ? text.begin() : std::prev(last.base()), text.end());
}

} // namespace

TextField::TextField()
{
    setTouchable(true);
    caret.setText("|");
}

TextField::~TextField()
{
    if (fieldWithKeyboard == this) {
        fieldWithKeyboard = nullptr;
    }
}

TextField* TextField::focused()
{
    return fieldWithKeyboard;
}

void TextField::setChangeHandler(std::function<void(TextField* sender, Event event)> handler)
{
    setEventHandler([this, handler = std::move(handler)](Widget*, int event) { handler(this, Event{event}); });
}

void TextField::attachKeyboard()
{
    if (fieldWithKeyboard == this) {
        return;
    }
    if (fieldWithKeyboard != nullptr) {
        // The old holder's detached event goes out before this field's attached one.
        fieldWithKeyboard->detachKeyboard();
    }
    fieldWithKeyboard = this;
    emit(static_cast<int>(Event::KeyboardAttached));
}

void TextField::detachKeyboard()
{
    if (fieldWithKeyboard == this) {
        // Cleared before the event, so a handler already finds no focused field.
        fieldWithKeyboard = nullptr;
        emit(static_cast<int>(Event::KeyboardDetached));
    }
}

void TextField::insert(std::string_view typed)
{
    if (maxLength > 0) {
        // Cut in one pass: what is pasted may be far longer than the field.
        std::ptrdiff_t room = maxLength - std::ranges::count_if(text(), beginsCharacter);
        // Stops only where a character begins, so none is split. With a limit of 5 and "abc"
        // present, room is 2: "xyz" is cut at z and "xy" goes in.
        const auto end = std::ranges::find_if(typed, [&](char byte) { return beginsCharacter(byte) && room-- <= 0; });
        typed = typed.substr(0, static_cast<std::size_t>(end - typed.begin()));
    }
    const std::string longer = text() + std::string(typed);
    if (longer != text()) {
        setText(longer);
        emit(static_cast<int>(Event::TextInserted));
    }
}

void TextField::deleteBackward()
{
    if (std::string shorter = text(); !shorter.empty()) {
        dropLastCharacter(shorter);
        setText(shorter);
        emit(static_cast<int>(Event::TextDeleted));
    }
}

void TextField::onExit()
{
    detachKeyboard();
    Widget::onExit();
}

void TextField::draw(Renderer& renderer, const DrawState& state)
{
    TextStyle fitted = style();
    fitted.fit = {size().width, 0};
    block.setStyle(fitted);
    caret.setStyle(fitted);

    const Vec2 middle = size().center();
    block.draw(renderer, state, middle - block.size().center());
    if (fieldWithKeyboard == this) {
        caret.draw(renderer, state, middle + Vec2{block.size().width / 2, -caret.size().height / 2});
    }
}

} // namespace engine
