#pragma once

#include "Engine/Scene/Node.h"

namespace tavrun::desktop {

/// A question with two answers. Title, message and labels are localisation keys, or texts that have none.
struct Dialog {
    struct Choice {
        std::string label;
        std::function<void()> action;
    };

    /// The name of its node; the buttons below that are "confirmBtn" and "cancelBtn".
    std::string name;
    std::string title;
    std::string message;
    /// A line of small print, shown as it is.
    std::string detail;
    Choice confirm;
    /// The back key chooses this one.
    Choice cancel;
};

/// The host's open dialogs, drawn on the stage's overlay, the newest on top. The game runs on beneath them but gets
/// neither touches nor the back key. They use no timer or listener of the game's, so its full reload leaves them be.
class Dialogs {
public:
    Dialogs() = default;
    ~Dialogs();
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    void show(Dialog dialog);
    /// Closes every dialog of that name, unanswered.
    void close(std::string_view name);

private:
    struct Open {
        engine::Ref<engine::Node> node;
        Dialog dialog;
    };
    using Answer = Dialog::Choice Dialog::*;

    void wireButton(engine::Node* node, std::string_view buttonName, const std::string& label, Answer choice);
    void answer(const engine::Node* node, Answer choice);
    bool takeKey();

    std::vector<Open> open;
};

} // namespace tavrun::desktop
