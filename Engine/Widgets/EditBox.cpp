/*
 * Turns the text field's events into delegate calls, and draws the background with either the text
 * or the placeholder on it.
 */
#include "Engine/Widgets/EditBox.h"

namespace engine {

EditBox::EditBox()
{
    setEventHandler([this](Widget*, int event) { report(Event{event}); });
}

void EditBox::submit()
{
    // A keyboard that detaches during `TextField::submit` is reported as `Return`; without this
    // flag it would count as `TapOutside`.
    submitting = true;
    if (delegate != nullptr) {
        delegate->editBoxReturn(this);
    }
    TextField::submit();
    submitting = false;
}

void EditBox::report(Event event)
{
    if (delegate == nullptr) {
        return;
    }
    switch (event) {
    case Event::KeyboardAttached:
        delegate->editBoxEditingDidBegin(this);
        break;
    case Event::KeyboardDetached:
        delegate->editBoxEditingDidEndWithAction(
            this, submitting ? EditBoxDelegate::EndAction::Return : EditBoxDelegate::EndAction::TapOutside);
        break;
    case Event::TextInserted:
    case Event::TextDeleted:
        delegate->editBoxTextChanged(this, text());
        break;
    }
}

void EditBox::draw(Renderer& renderer, const DrawState& state)
{
    background.draw(renderer, state, {{}, size()});
    if (!text().empty() || focused() == this) {
        TextField::draw(renderer, state);
        return;
    }
    // Styled anew at each draw, so the placeholder follows a change of the text's style or of the
    // box's width.
    TextStyle fitted = style();
    fitted.color = placeholderColor;
    fitted.outlineWidth = 0;
    fitted.fit = {size().width, 0};
    placeholder.setStyle(fitted);
    placeholder.draw(renderer, state, size().center() - placeholder.size().center());
}

} // namespace engine
