#include "Views/Kit/MemberBinding.h"

#include "Engine/Core/Log.h"
#include "Engine/Layout/LayoutOwner.h"

namespace tavrun {

/// A node that meets no rule, so that it passes them all, and notes those whose member is null.
struct MemberBinding::Survey final : engine::Node {
    std::vector<std::string> unbound;
};

MemberBinding::MemberBinding(const ViewDeclaration& view, std::string_view name, engine::Node* node)
    : sourcePath(view.sourcePath), name(name), node(node), survey(dynamic_cast<Survey*>(node))
{
}

std::vector<std::string> MemberBinding::unboundMembers(engine::LayoutOwner& view)
{
    Survey survey;
    view.onLocateMemberCallback("", &survey);
    return survey.unbound;
}

bool MemberBinding::matches(std::string_view ruleName, bool isBound) const
{
    if (survey != nullptr && !isBound) {
        survey->unbound.emplace_back(ruleName);
    }
    return ruleName == name;
}

void MemberBinding::check(bool holds, const std::source_location& rule) const
{
    if (!holds) {
        engine::log::error("{} function:onLocateMemberCallback line:{}", sourcePath, rule.line());
    }
}

} // namespace tavrun
