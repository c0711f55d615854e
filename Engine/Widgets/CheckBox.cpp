/*
 * Flips its state on a tap and passes the change on through the widget's event handler, which
 * `setChangeHandler` takes over.
 */
#include "Engine/Widgets/CheckBox.h"

namespace engine {

void CheckBox::setChangeHandler(std::function<void(CheckBox* sender, Event event)> handler)
{
    setEventHandler([this, handler = std::move(handler)](Widget*, int event) { handler(this, Event{event}); });
}

void CheckBox::onTapped()
{
    // Flipped first, so that the handler already reads the new state.
    selected = !selected;
    emit(static_cast<int>(selected ? Event::Selected : Event::Unselected));
}

void CheckBox::draw(Renderer& renderer, const DrawState& state)
{
    (selected ? selectedPicture : picture()).draw(renderer, state, {{}, size()});
}

} // namespace engine
