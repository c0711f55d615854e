/*
 * Keeps one program-wide list of the children that views look up by name, and walks the node tree
 * to find them. Each constructor enters its object under its layout and the destructor takes that
 * same entry out, so `declaredIn` hands out pointers to living declarations only. The walk in
 * `below` is silent; `reportMissing` writes the error line for a lookup that failed.
 */
#include "Views/Kit/NamedChild.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <map>

namespace tavrun {
namespace {

/// Every declaration by the layout of its view. Declarations live at namespace scope, so this outlives them.
std::multimap<std::string_view, const NamedChild*>& declarations()
{
    // Built on the first call, so a declaration in any source file can register during static
    // initialisation, whatever the order of the files.
    static std::multimap<std::string_view, const NamedChild*> all;
    return all;
}

std::string_view fileNameOf(std::string_view path)
{
    // Without a slash the search gives npos, and npos + 1 wraps to 0, so the whole path comes
    // back.
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

NamedChild::NamedChild(const ViewDeclaration& view, std::string_view parent, std::string_view name, int count)
    : sourcePath(view.sourcePath), layout(view.layout), parentPath(parent), name(name), count(count)
{
    declarations().emplace(layout, this);
}

NamedChild::~NamedChild()
{
    auto [first, last] = declarations().equal_range(layout);
    // Declarations of one layout share a key, so the entry is picked by its pointer; erasing by
    // key would drop the others too.
    if (const auto entry = std::find_if(first, last, [this](const auto& each) { return each.second == this; });
        entry != last) {
        declarations().erase(entry);
    }
}

std::vector<std::string> NamedChild::names() const
{
    if (count == 0) {
        return {std::string(name)};
    }
    std::vector<std::string> all;
    for (int number = 1; number <= count; ++number) {
        all.push_back(numbered(number));
    }
    return all;
}

engine::Node* NamedChild::below(const engine::Node* parent, std::string_view name)
{
    engine::Node* found = nullptr;
    // "award/medal" first looks up "award", then "medal" below it. The last step has no slash and
    // equals the rest, which ends the walk; a step that finds nothing makes the parent null, which
    // ends it with null.
    for (std::string_view rest = name; parent != nullptr; parent = found) {
        const std::string_view step = rest.substr(0, rest.find('/'));
        found = parent->child(step);
        if (step.size() == rest.size()) {
            break;
        }
        rest.remove_prefix(step.size() + 1);
    }
    return found;
}

std::vector<const NamedChild*> NamedChild::declaredIn(std::string_view layout)
{
    std::vector<const NamedChild*> found;
    auto [first, last] = declarations().equal_range(layout);
    std::transform(first, last, std::back_inserter(found), [](const auto& each) { return each.second; });
    return found;
}

std::string NamedChild::numbered(int number) const
{
    return std::string(name) + std::to_string(number);
}

void NamedChild::reportMissing(const engine::Node* parent, std::string_view childName,
                               const std::source_location& caller) const
{
    const std::string_view below = parentPath.empty() ? std::string_view("the root") : parentPath;
    engine::log::error("{} has no child \"{}\" below {}{} function:{} file:{} line:{}", sourcePath, childName, below,
                       parent == nullptr ? ", which is missing itself" : "", caller.function_name(),
                       fileNameOf(caller.file_name()), caller.line());
}

} // namespace tavrun
