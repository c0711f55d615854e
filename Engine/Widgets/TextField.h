#pragma once

#include "Engine/Graphics/TextBlock.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

/// One line of text that the player types. A tap gives it the keyboard; a tap elsewhere, or leaving the stage, takes
/// the keyboard away. A text too long for the box is set smaller.
class TextField : public Widget {
public:
    enum class Event { KeyboardAttached, KeyboardDetached, TextInserted, TextDeleted };

    TextField();
    ~TextField() override;

    /// The field that has the keyboard, or null.
    [[nodiscard]] static TextField* focused();

    [[nodiscard]] const std::string& text() const { return block.text(); }
    /// Tells no handler.
    void setText(std::string_view text) { block.setText(text); }
    [[nodiscard]] const TextStyle& style() const { return block.style(); }
    void setStyle(const TextStyle& style) { block.setStyle(style); }
    /// In characters; 0 is no limit.
    void setMaxLength(int characters) { maxLength = characters; }

    void setChangeHandler(std::function<void(TextField* sender, Event event)> handler);

    void attachKeyboard();
    void detachKeyboard();
    /// What the keyboard's return key does: it takes the keyboard away.
    virtual void submit() { detachKeyboard(); }
    /// What the keyboard does.
    void insert(std::string_view typed);
    void deleteBackward();

    void onExit() override;

protected:
    void onTapped() override { attachKeyboard(); }
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    TextBlock block;
    TextBlock caret;
    int maxLength = 0;
};

} // namespace engine
