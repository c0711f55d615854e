#include "Engine/Layout/LayoutLoader.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Layout/AnimationKeys.h"
#include "Engine/Layout/LayoutOwner.h"
#include "Engine/Layout/NodeKeys.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/ListView.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <array>

namespace engine::layouts {

namespace {

constexpr std::string_view kSharedStyles = "styles.csb";
/// Of nodes and of styles. Anything deeper goes round in a circle.
constexpr int kDeepestNesting = 48;
/// The keys that shape the tree rather than a node.
constexpr auto kTreeKeys =
    std::to_array<std::string_view>({"style", "styles", "layout", "with", "children", "animations"});

struct LayoutFile {
    rapidjson::Document root;
    TimelineScript script;
    Problem problem;
};

struct Library {
    std::map<std::string, std::function<Reader*()>, std::less<>> readers;
    std::map<std::string, std::shared_ptr<LayoutFile>, std::less<>> files;
};

Problem parse(const std::string& text, LayoutFile& file)
{
    using namespace rapidjson;
    if (text.empty()) {
        return "the file is missing or empty";
    }
    if (file.root.Parse<kParseIterativeFlag | kParseCommentsFlag | kParseTrailingCommasFlag>(text.c_str())
            .HasParseError()) {
        const std::string_view before = std::string_view(text).substr(0, file.root.GetErrorOffset());
        return fmt::format("line {}: {}", 1 + std::ranges::count(before, '\n'),
                           GetParseError_En(file.root.GetParseError()));
    }
    const Json* animations = member(file.root, "animations");
    return animations != nullptr ? readAnimations(*animations, file.script) : std::nullopt;
}

/// Each file is read once, unless it is bad.
const std::shared_ptr<LayoutFile>& fileNamed(std::string_view name)
{
    std::shared_ptr<LayoutFile>& file = immortal<Library>().files[std::string(name)];
    if (!file || file->problem) {
        file = std::make_shared<LayoutFile>();
        file->problem = parse(files().read(name), *file);
    }
    return file;
}

/// A piece of JSON, with the file whose own styles it may use.
struct Source {
    const Json* json;
    const LayoutFile* file;
};

/// All that a node's styles, its nested file and its own keys say about it.
struct Description {
    Keys keys;
    Keys parameters;
    std::vector<Source> children;
    bool isNestedRoot = false;
};

/// Builds one tree, and stops at its first problem.
class TreeBuilder {
public:
    Ref<Node> build(Source source, const Keys& inherited, Size parentSize)
    {
        path.emplace_back("?");
        Description description{.parameters = inherited};
        if (path.size() > kDeepestNesting) {
            problem = "the nodes nest too deeply";
        } else if (describe(source, description, 0)) {
            fillParameters(description);
        }
        path.back() = labelOf(description.keys);

        LayoutOwner* const outerOwner = owner;
        Ref<Node> node = problem ? nullptr : create(description, parentSize);
        for (auto child = description.children.begin(); node && child != description.children.end(); ++child) {
            adopt(*node, build(*child, description.parameters, node->size()));
            if (problem) {
                return nullptr;
            }
        }
        if (description.isNestedRoot) {
            owner = outerOwner;
        }
        if (node) {
            path.pop_back();
        }
        return node;
    }

    [[nodiscard]] std::string complaint() const
    {
        std::string where;
        for (const std::string_view label : path) {
            where.append(where.empty() ? "" : "/").append(label);
        }
        return fmt::format("node {}: {}", where, problem.value_or(""));
    }

private:
    /// What scrolls goes into a scroll view's container, and a list view's children are its items.
    static void adopt(Node& parent, const Ref<Node>& child)
    {
        if (auto* list = dynamic_cast<ListView*>(&parent)) {
            list->pushBackItem(child);
        } else if (auto* scroll = dynamic_cast<ScrollView*>(&parent)) {
            scroll->container().addChild(child);
        } else {
            parent.addChild(child);
        }
    }

    static std::string_view labelOf(const Keys& keys)
    {
        for (const std::string_view key : {"name", "bind", "class"}) {
            if (keys.contains(key)) {
                return toText(*keys.at(key)).value_or("?");
            }
        }
        return "(unnamed)";
    }

    bool fail(std::string what)
    {
        problem = std::move(what);
        return false;
    }

    bool describe(Source source, Description& description, int depth)
    {
        const Json& json = *source.json;
        if (!json.IsObject() || depth > kDeepestNesting) {
            return fail(json.IsObject() ? "its styles go round in a circle" : "a node or style must be an object");
        }
        if (!describeBases(source, description, depth + 1)) {
            return false;
        }
        for (const auto& each : json.GetObject()) {
            if (const std::string_view key = *toText(each.name); std::ranges::count(kTreeKeys, key) == 0) {
                description.keys[key] = &each.value;
            }
        }
        if (const Json* children = member(json, "children")) {
            for (const Json& child : oneOrMany(*children)) {
                description.children.push_back({&child, source.file});
            }
        }
        const Json* with = member(json, "with");
        return with == nullptr || takeParameters(*with, description, depth > 0);
    }

    /// The nested file and the styles, which the node's own keys then overrule.
    bool describeBases(Source source, Description& description, int depth)
    {
        if (const Json* nested = member(*source.json, "layout")) {
            const std::string_view name = toText(*nested).value_or("");
            const LayoutFile& file = *fileNamed(name);
            description.isNestedRoot = true;
            if (file.problem) {
                return fail(fmt::format("{}: {}", name, *file.problem));
            }
            if (!describe({&file.root, &file}, description, depth)) {
                return false;
            }
        }
        const Json* styles = member(*source.json, "style");
        return styles == nullptr || std::ranges::all_of(oneOrMany(*styles), [&](const Json& name) {
                   const auto style = findStyle(name, *source.file);
                   return style && describe(*style, description, depth);
               });
    }

    std::optional<Source> findStyle(const Json& name, const LayoutFile& file)
    {
        const std::string_view wanted = toText(name).value_or("");
        if (const Json* own = member(file.root, "styles"); own != nullptr && member(*own, wanted) != nullptr) {
            return Source{member(*own, wanted), &file};
        }
        const LayoutFile& shared = *fileNamed(kSharedStyles);
        if (const Json* style = shared.problem ? nullptr : member(shared.root, wanted)) {
            return Source{style, &shared};
        }
        fail(shared.problem ? fmt::format("{}: {}", kSharedStyles, *shared.problem) : badValue("style", name));
        return std::nullopt;
    }

    /// A style's parameters are defaults: they give way to those that a node above has given.
    bool takeParameters(const Json& with, Description& description, bool areDefaults)
    {
        if (!with.IsObject()) {
            return fail(badValue("with", with));
        }
        for (const auto& each : with.GetObject()) {
            const std::string_view name = *toText(each.name);
            const bool givenAbove = description.parameters.contains(name)
                && std::ranges::count(defaults, description.parameters.at(name)) == 0;
            if (areDefaults && givenAbove) {
                continue;
            }
            const Json* value = filled(each.value, description.parameters);
            if (value == nullptr) {
                return false;
            }
            description.parameters[name] = value;
            if (areDefaults && value == &each.value) {
                defaults.push_back(value);
            }
        }
        return true;
    }

    /// The value itself or, for "$name", that parameter.
    const Json* filled(const Json& value, const Keys& parameters)
    {
        const std::string_view text = toText(value).value_or("");
        if (!text.starts_with('$')) {
            return &value;
        }
        const auto given = parameters.find(text.substr(1));
        if (given == parameters.end()) {
            fail(fmt::format("nothing gives the parameter \"{}\"", text));
            return nullptr;
        }
        return given->second;
    }

    void fillParameters(Description& description)
    {
        for (auto& [key, value] : description.keys) {
            if (const Json* given = filled(*value, description.parameters)) {
                value = given;
            }
        }
    }

    Ref<Node> create(const Description& description, Size parentSize)
    {
        const Keys& keys = description.keys;
        const std::string_view kind = keys.contains("class") ? "class" : "type";
        Ref<Node> node = kind == "class" ? createCustomNode(*keys.at(kind)) : createPlainNode(keys);
        problem = node ? applyKeys(*node, keys, parentSize) : badValue(kind, *keys.at(kind)) + ": nothing builds it";
        if (problem) {
            return nullptr;
        }
        if (owner != nullptr) {
            connectHandlers(*node, keys);
            if (!node->customProperty().empty() && !description.isNestedRoot) {
                owner->onLocateMemberCallback(node->customProperty(), node);
            }
        }
        if (auto* newOwner = dynamic_cast<LayoutOwner*>(node.get())) {
            owner = newOwner;
        }
        return node;
    }

    static Ref<Node> createCustomNode(const Json& className)
    {
        const auto& readers = immortal<Library>().readers;
        const auto found = readers.find(std::string(toText(className).value_or("")) + "Reader");
        const Reader* reader = found != readers.end() ? found->second() : nullptr;
        return reader != nullptr ? reader->createNode() : nullptr;
    }

    void connectHandlers(Node& node, const Keys& keys)
    {
        auto* widget = dynamic_cast<Widget*>(&node);
        const auto connect = [&](std::string_view key, auto locate, auto install) {
            if (widget != nullptr && keys.contains(key)) {
                if (auto handler = (owner->*locate)(toText(*keys.at(key)).value_or(""))) {
                    (widget->*install)(std::move(handler));
                }
            }
        };
        connect("onTouch", &LayoutOwner::onLocateTouchCallback, &Widget::setTouchHandler);
        connect("onClick", &LayoutOwner::onLocateClickCallback, &Widget::setClickHandler);
        connect("onEvent", &LayoutOwner::onLocateEventCallback, &Widget::setEventHandler);
    }

    LayoutOwner* owner = nullptr;
    /// The values that are in force only as a style's defaults.
    std::vector<const Json*> defaults;
    /// The nodes from the root to the one being built.
    std::vector<std::string_view> path;
    Problem problem;
};

std::nullptr_t complain(std::string_view fileName, std::string_view problem)
{
    log::error("layout {}: {}", fileName, problem);
    return nullptr;
}

} // namespace

void registerReader(std::string_view readerName, std::function<Reader*()> lookUp)
{
    immortal<Library>().readers.insert_or_assign(std::string(readerName), std::move(lookUp));
}

bool hasReader(std::string_view readerName)
{
    return immortal<Library>().readers.contains(readerName);
}

Node* load(std::string_view fileName)
{
    const LayoutFile& file = *fileNamed(fileName);
    if (file.problem) {
        return complain(fileName, *file.problem);
    }
    TreeBuilder builder;
    const Ref<Node> root = builder.build({&file.root, &file}, {}, Layer::screenSize());
    if (!root) {
        return complain(fileName, builder.complaint());
    }
    for (const TimelineScript::Track& track : file.script.tracks) {
        if (track.nodeBelow(*root) == nullptr) {
            return complain(fileName, fmt::format("node {}: it is animated, but not there", track.nodePath));
        }
    }
    keepForThisFrame(root);
    return root;
}

Ref<Timeline> loadTimeline(std::string_view fileName)
{
    const std::shared_ptr<LayoutFile>& file = fileNamed(fileName);
    if (file->problem) {
        return complain(fileName, *file->problem);
    }
    return makeRef<Timeline>(std::shared_ptr<const TimelineScript>(file, &file->script));
}

void reset()
{
    immortal<Library>() = {};
}

} // namespace engine::layouts
