#include "Views/MemberBinding.h"

#include "Engine/Core/Log.h"
#include "Engine/Layout/LayoutOwner.h"

namespace tavrun {
namespace {

/// "Classes/Views/Popups/ShopPopup", wherever the sources were built.
std::string_view viewPath(std::string_view file)
{
    if (const auto start = file.rfind("Classes/"); start != std::string_view::npos) {
        file.remove_prefix(start);
    }
    return file.substr(0, file.rfind('.'));
}

} // namespace

/// A node that meets no rule, so that it passes them all, and notes those whose member is null.
struct MemberBinding::Survey final : engine::Node {
    std::vector<std::string> unbound;
};

MemberBinding::MemberBinding(std::string_view name, engine::Node* node)
    : name(name), node(node), survey(dynamic_cast<Survey*>(node))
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

void MemberBinding::check(bool holds, const std::source_location& rule)
{
    if (!holds) {
        engine::log::error("{} function:onLocateMemberCallback line:{}", viewPath(rule.file_name()), rule.line());
    }
}

} // namespace tavrun
