#pragma once

#include "Engine/Widgets/Image.h"

namespace engine {

/// A switch that a tap flips. It shows its own picture while it is off, and another in its place while it is on.
class CheckBox : public Image {
public:
    enum class Event { Selected, Unselected };

    CheckBox() { setTouchable(true); }

    [[nodiscard]] bool isSelected() const { return selected; }
    /// Tells no handler.
    void setSelected(bool on) { selected = on; }
    void setSelectedPicture(Picture picture) { selectedPicture = std::move(picture); }

    void setChangeHandler(std::function<void(CheckBox* sender, Event event)> handler);

protected:
    void onTapped() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Picture selectedPicture;
    bool selected = false;
};

} // namespace engine
