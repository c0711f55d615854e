#pragma once

#include "Engine/Scene/Node.h"
#include "Views/Kit/ViewDeclaration.h"

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace tavrun {

/// A child that a view looks up by name rather than binding, declared once at namespace scope of the view's source:
///
///     const NamedChild kSpinner{GamePage::kView, "loadingNode", "spinner"};
///     ViewUtils::spinMe(kSpinner.in(loadingNode));
///
/// `in` answers the parent's direct child of that name and type; a name such as "award/medal/level" goes down through
/// direct children step by step. When there is none, or the parent is null, it logs
/// one error line with the view's source path, the child's path and the caller, and answers null, which the caller
/// must then bear: a broken layout shows less rather than crashes. A numbered family such as "letter1" to "letter5"
/// is one declaration with a count, and `in(parent, number)` takes the number.
///
/// Every declaration is listed under its view's layout, so that the layout test proves that each child exists where
/// its path says, as it proves the bound members. Code that finds its way through a plain layout declares it the same
/// way, with a declaration that names only the layout and its own source path.
class NamedChild {
public:
    /// `parent` is the path from the view's root to the parent, as `Node::find` takes it ("" for the root itself).
    NamedChild(const ViewDeclaration& view, std::string_view parent, std::string_view name, int count = 0);
    NamedChild(const NamedChild&) = delete;
    NamedChild& operator=(const NamedChild&) = delete;
    ~NamedChild();

    template <typename T = engine::Node>
    [[nodiscard]] T* in(const engine::Node* parent, std::source_location caller = std::source_location::current()) const
    {
        return checked<T>(parent, name, caller);
    }

    /// The member of a numbered family, from 1 to the count.
    template <typename T = engine::Node>
    [[nodiscard]] T* in(const engine::Node* parent, int number,
                        std::source_location caller = std::source_location::current()) const
    {
        return checked<T>(parent, numbered(number), caller);
    }

    /// The parent's path from the view's root, as `Node::find` takes it, and the name of each child that the
    /// declaration stands for below it.
    [[nodiscard]] std::string_view parent() const { return parentPath; }
    [[nodiscard]] std::vector<std::string> names() const;
    /// The child that the name stands for below the parent, or null; it logs nothing.
    [[nodiscard]] static engine::Node* below(const engine::Node* parent, std::string_view name);

    /// The children declared for the views built from that layout (by its ".csb" name), in no particular order.
    [[nodiscard]] static std::vector<const NamedChild*> declaredIn(std::string_view layout);

private:
    template <typename T>
    T* checked(const engine::Node* parent, std::string_view childName, const std::source_location& caller) const
    {
        T* found = dynamic_cast<T*>(below(parent, childName));
        if (found == nullptr) {
            reportMissing(parent, childName, caller);
        }
        return found;
    }

    [[nodiscard]] std::string numbered(int number) const;
    void reportMissing(const engine::Node* parent, std::string_view childName,
                       const std::source_location& caller) const;

    std::string_view sourcePath;
    std::string_view layout;
    std::string_view parentPath;
    std::string_view name;
    int count;
};

} // namespace tavrun
