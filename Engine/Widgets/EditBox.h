#pragma once

#include "Engine/Graphics/Picture.h"
#include "Engine/Widgets/TextField.h"

namespace engine {

class EditBox;

/// Hears what the player does in an edit box. Setting the text from code tells it nothing.
class EditBoxDelegate {
public:
    /// How the editing ended: with the keyboard's return key, or with a tap elsewhere.
    enum class EndAction { Unknown, Return, TapOutside };

    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
    virtual void editBoxEditingDidEndWithAction(EditBox* /*box*/, EndAction /*action*/) {}
    virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox* /*box*/) = 0;
};

/// A text field on a stretched background that shows a placeholder, in a colour of its own, while it is empty.
/// The delegate is not owned, and must outlive the box or be unset. The box hears its own events through the widget's
/// event handler, which is therefore not the game's to set.
class EditBox : public TextField {
public:
    EditBox();

    void setBackground(Picture picture) { background = std::move(picture); }
    void setPlaceholder(std::string_view text) { placeholder.setText(text); }
    /// The placeholder has the text's looks, in a colour of its own.
    void setPlaceholderColor(Color color) { placeholderColor = color; }
    void setDelegate(EditBoxDelegate* listener) { delegate = listener; }

    /// What the return key does: the delegate hears of it, and the keyboard goes.
    void submit() override;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void report(Event event);

    Picture background;
    TextBlock placeholder;
    Color placeholderColor{166, 166, 166};
    EditBoxDelegate* delegate = nullptr;
    bool submitting = false;
};

} // namespace engine
