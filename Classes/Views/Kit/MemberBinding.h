#pragma once

#include "Engine/Scene/Node.h"
#include "Views/Kit/ViewDeclaration.h"

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class LayoutOwner;
}

namespace tavrun {

/// A node that a layout offers to its view, to be matched against the view's rules:
///
///     const MemberBinding offered{kView, name, node};
///     return offered.bind("headerText", headerText) || offered.bind("okBtn", okButton);
///
/// Members are plain pointers into the view's own tree. A member that is offered twice, or a node of the wrong type,
/// logs an assertion that names the view's source path and the rule's line; the load goes on.
class MemberBinding {
public:
    MemberBinding(const ViewDeclaration& view, std::string_view name, engine::Node* node);

    /// Answers whether this is the rule for the offered name.
    template <typename T>
    bool bind(std::string_view ruleName, T*& member, std::source_location rule = std::source_location::current()) const
    {
        if (!matches(ruleName, member != nullptr)) {
            return false;
        }
        check(member == nullptr, rule);
        member = dynamic_cast<T*>(node);
        check(member != nullptr, rule);
        return true;
    }

    /// The rules of the view that no node has met. A loader offers only the nodes that exist, so nothing else notices
    /// one that a layout forgot.
    [[nodiscard]] static std::vector<std::string> unboundMembers(engine::LayoutOwner& view);

private:
    struct Survey;

    [[nodiscard]] bool matches(std::string_view ruleName, bool isBound) const;
    void check(bool holds, const std::source_location& rule) const;

    std::string_view sourcePath;
    std::string_view name;
    engine::Node* node;
    Survey* survey;
};

} // namespace tavrun
