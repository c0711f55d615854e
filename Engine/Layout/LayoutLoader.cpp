/*
 * Builds node trees and timelines from JSON layout files. Files are read and parsed once into a
 * shared Library, which also holds the readers that build custom classes, so those must be
 * registered before a layout that names them is loaded. For each node, TreeBuilder merges nested
 * file, styles and own keys into a Description, fills in the parameters, creates the node and then
 * does the same for its children. Descriptions, paths and complaints only point into the parsed
 * files, so these must stay in the Library while a tree is built.
 */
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

// The root of this file is itself the object of styles, whereas a layout keeps its own under
// "styles".
constexpr std::string_view kSharedStyles = "styles.csb";
/// Of nodes and of styles. Anything deeper goes round in a circle.
constexpr int kDeepestNesting = 48;
/// The keys that shape the tree rather than a node.
constexpr auto kTreeKeys =
    std::to_array<std::string_view>({"style", "styles", "layout", "with", "children", "animations"});

/// A layout may begin with a comment that names the file that it was made from, which its complaints then name.
constexpr std::string_view kSourceOpening = "/* from ";
constexpr std::string_view kSourceClosing = " */";

// Must not be moved or copied once parsed, because `root` points into `buffer`. The shared
// pointers that hold it keep it in place.
struct LayoutFile {
    /// The name that complaints give.
    std::string source;
    /// As read, to count lines in.
    std::string text;
    /// Parsed in place, so that every name and string of `root` points into it and thereby tells its line.
    std::string buffer;
    rapidjson::Document root;
    TimelineScript script;
    Problem problem;

    // Compares addresses, not contents: an equal string from elsewhere is not held.
    [[nodiscard]] bool holds(std::string_view piece) const
    {
        return !piece.empty() && piece.data() >= buffer.data() && piece.data() < buffer.data() + buffer.size();
    }

    [[nodiscard]] int lineOf(std::string_view piece) const
    {
        const auto offset = static_cast<std::size_t>(piece.data() - buffer.data());
        return 1 + static_cast<int>(std::ranges::count(std::string_view(text).substr(0, offset), '\n'));
    }
};

struct Library {
    std::map<std::string, std::function<Reader*()>, std::less<>> readers;
    std::map<std::string, std::shared_ptr<LayoutFile>, std::less<>> files;
};

std::string sourceOf(std::string_view text, std::string_view fileName)
{
    const std::size_t end = text.find(kSourceClosing);
    const std::size_t lineEnd = text.find('\n');
    if (text.starts_with(kSourceOpening) && end != std::string_view::npos && end < lineEnd) {
        return std::string(text.substr(kSourceOpening.size(), end - kSourceOpening.size()));
    }
    return std::string(fileName);
}

Problem parse(LayoutFile& file)
{
    using namespace rapidjson;
    if (file.text.empty()) {
        return "the file is missing or empty";
    }
    // Parsing in place overwrites the buffer, so `text` stays behind as the copy to count lines
    // in.
    file.buffer = file.text;
    // The iterative parser keeps deep nesting off the call stack, and the comments flag lets the
    // opening comment through.
    if (file.root.ParseInsitu<kParseIterativeFlag | kParseCommentsFlag | kParseTrailingCommasFlag>(file.buffer.data())
            .HasParseError()) {
        const std::string_view before = std::string_view(file.text).substr(0, file.root.GetErrorOffset());
        return fmt::format("{}:{}: {}", file.source, 1 + std::ranges::count(before, '\n'),
                           GetParseError_En(file.root.GetParseError()));
    }
    const Json* animations = member(file.root, "animations");
    // Animations are read along with the file, so a bad key makes the whole file bad, for load()
    // as well as for loadTimeline().
    return animations != nullptr ? readAnimations(*animations, file.script) : std::nullopt;
}

/// Each file is read once, unless it is bad.
const std::shared_ptr<LayoutFile>& fileNamed(std::string_view name)
{
    std::shared_ptr<LayoutFile>& file = immortal<Library>().files[std::string(name)];
    // An empty entry, such as placeOf may add, counts as unread. A bad file gets a new LayoutFile
    // at each request, so it loads as soon as its contents are right. The returned reference stays
    // good while other files are added, as a std::map does not move its entries.
    if (!file || file->problem) {
        file = std::make_shared<LayoutFile>();
        file->text = files().read(name);
        file->source = sourceOf(file->text, name);
        file->problem = parse(*file);
    }
    return file;
}

/// The file and line of a piece of any file read so far, such as a key; or the file's name alone.
std::string placeOf(std::string_view piece, std::string_view fileName)
{
    // Looks through all files, since the piece at fault may come from a nested layout or the
    // shared styles. An empty piece is in none of them and falls through to the name.
    for (const auto& [name, file] : immortal<Library>().files) {
        if (file && file->holds(piece)) {
            return fmt::format("{}:{}", file->source, file->lineOf(piece));
        }
    }
    const auto& file = immortal<Library>().files[std::string(fileName)];
    return file ? file->source : std::string(fileName);
}

/// A piece of JSON, with the file whose own styles it may use.
struct Source {
    const Json* json;
    const LayoutFile* file;
};

/// All that a node's styles, its nested file and its own keys say about it.
struct Description {
    Keys keys;
    // By name without the "$". They begin as those of the parent and are handed on to the
    // children.
    Keys parameters;
    std::vector<Source> children;
    bool isNestedRoot = false;
};

/// Builds one tree, and stops at its first problem.
class TreeBuilder {
public:
    // Null means that `problem` is set. `path` then still leads to the node that failed, for
    // complaint() to name.
    Ref<Node> build(Source source, const Keys& inherited, Size parentSize)
    {
        path.emplace_back("?");
        Description description{.parameters = inherited};
        // The root makes the path 1 long, so 48 levels pass and the next one fails. This ends a
        // layout that nests itself among its own children.
        if (path.size() > kDeepestNesting) {
            problem = "the nodes nest too deeply";
        } else if (describe(source, description, 0)) {
            // Waits until everything is described, because the node's own "with" is read last and
            // may give what a style's "$name" asks for.
            fillParameters(description);
        }
        // Done after a failure too, with the keys gathered so far, so that the complaint can name
        // the node.
        path.back() = labelOf(description.keys);

        // Taken before create(), which may make the new node the owner of what is built after it.
        LayoutOwner* const outerOwner = owner;
        Ref<Node> node = problem ? nullptr : create(description, parentSize);
        // Children follow create(), so that they measure themselves against the size that the
        // node's keys gave it and find the owner already set.
        for (auto child = description.children.begin(); node && child != description.children.end(); ++child) {
            adopt(*node, build(*child, description.parameters, node->size()));
            if (problem) {
                return nullptr;
            }
        }
        // An owner from inside a nested file serves that file alone. One from elsewhere stays in
        // force after its own children, for later siblings too.
        if (description.isNestedRoot) {
            owner = outerOwner;
        }
        if (node) {
            path.pop_back();
        }
        return node;
    }

    // For use after build() has given null. A path of "root" and "buy" reads "root/buy".
    [[nodiscard]] std::string complaint(std::string_view fileName) const
    {
        std::string where;
        for (const std::string_view label : path) {
            where.append(where.empty() ? "" : "/").append(label);
        }
        return fmt::format("{}: node {}: {}", placeOf(problemAt, fileName), where, problem.value_or(""));
    }

private:
    /// What scrolls goes into a scroll view's container, and a list view's children are its items.
    static void adopt(Node& parent, const Ref<Node>& child)
    {
        // Asked before ScrollView, so that a list that is a scroll view as well still gets its
        // children as items.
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
        // The first key that is there decides, even when its value is no text, which gives "?".
        for (const std::string_view key : {"name", "bind", "class"}) {
            if (keys.contains(key)) {
                return toText(*keys.at(key)).value_or("?");
            }
        }
        return "(unnamed)";
    }

    /// `at` is the text of a file that is at fault, if one is.
    bool fail(std::string what, std::string_view at = {})
    {
        // Returns false so that a step can fail and leave in one statement. Only an `at` that
        // points into a file's buffer leads to a line.
        problem = std::move(what);
        problemAt = at;
        return false;
    }

    // Depth 0 is the node itself, and anything deeper is a style or nested file that it draws on.
    // The limit ends styles that name each other, and a file whose root nests itself.
    bool describe(Source source, Description& description, int depth)
    {
        const Json& json = *source.json;
        if (!json.IsObject() || depth > kDeepestNesting) {
            return fail(json.IsObject() ? "its styles go round in a circle" : "a node or style must be an object");
        }
        // Bases go first, so that the keys written below replace theirs: with size 20 in a style
        // and 30 in the node, 30 remains.
        if (!describeBases(source, description, depth + 1)) {
            return false;
        }
        for (const auto& each : json.GetObject()) {
            if (const std::string_view key = *toText(each.name); std::ranges::count(kTreeKeys, key) == 0) {
                description.keys[key] = &each.value;
            }
        }
        // These are added, not replaced: the children of a nested file or style come before the
        // node's own.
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
                return fail(*file.problem, toText(*nested).value_or(""));
            }
            // Passes the nested file on as the source, so that style names inside it are looked up
            // among its own styles first.
            if (!describe({&file.root, &file}, description, depth)) {
                return false;
            }
        }
        const Json* styles = member(*source.json, "style");
        // Applied in the order given, so of ["big", "red"] the keys of "red" overrule those of
        // "big". The first failure ends the search.
        return styles == nullptr || std::ranges::all_of(oneOrMany(*styles), [&](const Json& name) {
                   const auto style = findStyle(name, *source.file);
                   return style && describe(*style, description, depth);
               });
    }

    // A file's own style hides a shared one of the same name entirely; the two are not merged. The
    // shared file is only asked for after that, so its problems do not touch a node whose styles
    // are all its own.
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
        if (shared.problem) {
            fail(*shared.problem);
        } else {
            fail(badValue("style", name), wanted);
        }
        return std::nullopt;
    }

    /// A style's parameters are defaults: they give way to those that a node above has given.
    bool takeParameters(const Json& with, Description& description, bool areDefaults)
    {
        if (!with.IsObject()) {
            return fail(badValue("with", with), toText(with).value_or(""));
        }
        for (const auto& each : with.GetObject()) {
            const std::string_view name = *toText(each.name);
            // A value that is itself a default does not count as given. So an outer style replaces
            // the default of a style that it builds on, and a child's style that of its parent's
            // style.
            const bool givenAbove = description.parameters.contains(name)
                && std::ranges::count(defaults, description.parameters.at(name)) == 0;
            if (areDefaults && givenAbove) {
                continue;
            }
            // Filled before it is stored, so a parameter never stands for another "$name" and one
            // lookup is enough later.
            const Json* value = filled(each.value, description.parameters);
            if (value == nullptr) {
                return false;
            }
            description.parameters[name] = value;
            // Only a literal is marked as a default. A value reached through "$name" keeps the
            // standing that it has already.
            if (areDefaults && value == &each.value) {
                defaults.push_back(value);
            }
        }
        return true;
    }

    /// The value itself or, for "$name", that parameter.
    const Json* filled(const Json& value, const Keys& parameters)
    {
        // Only a whole string can be a parameter: "$price" looks up "price", while "$price" inside
        // an array or after other text stays as it is.
        const std::string_view text = toText(value).value_or("");
        if (!text.starts_with('$')) {
            return &value;
        }
        const auto given = parameters.find(text.substr(1));
        if (given == parameters.end()) {
            fail(fmt::format("nothing gives the parameter \"{}\"", text), text);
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
        // "class" wins when a node has both.
        const std::string_view kind = keys.contains("class") ? "class" : "type";
        Ref<Node> node = kind == "class" ? createCustomNode(*keys.at(kind)) : createPlainNode(keys);
        if (!node) {
            fail(badValue(kind, *keys.at(kind)) + ": nothing builds it", keys.find(kind)->first);
            return nullptr;
        }
        // Comes before the owner is told of the node, so that the owner receives it with its keys
        // applied.
        if (const auto rejection = applyKeys(*node, keys, parentSize)) {
            fail(rejection->why, rejection->key);
            return nullptr;
        }
        if (owner != nullptr) {
            connectHandlers(*node, keys);
            // The root of a nested file gets its handlers connected but is not reported to the
            // owner as a member.
            if (!node->customProperty().empty() && !description.isNestedRoot) {
                owner->onLocateMemberCallback(node->customProperty(), node);
            }
        }
        // Comes last, so that the handlers and member name of a node that is an owner go to the
        // owner around it, not to itself.
        if (auto* newOwner = dynamic_cast<LayoutOwner*>(node.get())) {
            owner = newOwner;
        }
        return node;
    }

    // A class "ShopPanel" is built by the reader registered as "ShopPanelReader". An unknown name
    // or a null reader gives null, which create() turns into a problem.
    static Ref<Node> createCustomNode(const Json& className)
    {
        const auto& readers = immortal<Library>().readers;
        const auto found = readers.find(std::string(toText(className).value_or("")) + "Reader");
        const Reader* reader = found != readers.end() ? found->second() : nullptr;
        return reader != nullptr ? reader->createNode() : nullptr;
    }

    // Needs an owner. A node that is no widget, or a name for which the owner has no handler, is
    // passed over without a complaint.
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

    // Null until a LayoutOwner has been created; nodes before that connect no handlers and report
    // no members.
    LayoutOwner* owner = nullptr;
    /// The values that are in force only as a style's defaults.
    std::vector<const Json*> defaults;
    /// The nodes from the root to the one being built.
    std::vector<std::string_view> path;
    // Once set, build() creates no further nodes.
    Problem problem;
    std::string_view problemAt;
};

// Returns nullptr itself, which converts to the results of both load() and loadTimeline().
std::nullptr_t complain(std::string_view problem)
{
    log::error("layout {}", problem);
    return nullptr;
}

/// A problem of the file as a whole, which names no line unless it says one.
std::nullptr_t complainOfFile(const LayoutFile& file, std::string_view problem)
{
    return complain(problem.starts_with(file.source) ? std::string(problem)
                                                     : fmt::format("{}: {}", file.source, problem));
}

} // namespace

// A second registration under the same name replaces the first. `lookUp` is called for each node
// that is built, not here.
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
        return complainOfFile(file, *file.problem);
    }
    TreeBuilder builder;
    const Ref<Node> root = builder.build({&file.root, &file}, {}, Layer::screenSize());
    if (!root) {
        return complain(builder.complaint(fileName));
    }
    // Checked once the whole tree stands, so that a wrong node path fails the load instead of
    // going unnoticed until the animation plays.
    for (const TimelineScript::Track& track : file.script.tracks) {
        if (track.nodeBelow(*root) == nullptr) {
            return complainOfFile(file, fmt::format("node {}: it is animated, but not there", track.nodePath));
        }
    }
    // The Ref ends with this method, and the caller gets a bare pointer, so something else has to
    // hold the root until the caller does.
    keepForThisFrame(root);
    return root;
}

Ref<Timeline> loadTimeline(std::string_view fileName)
{
    const std::shared_ptr<LayoutFile>& file = fileNamed(fileName);
    if (file->problem) {
        return complainOfFile(*file, *file->problem);
    }
    // Points at the script but shares ownership of the whole file, so the timeline outlasts
    // reset() and forget().
    return makeRef<Timeline>(std::shared_ptr<const TimelineScript>(file, &file->script));
}

// Drops the readers together with the files, so they must be registered again before custom
// classes can be built.
void reset()
{
    immortal<Library>() = {};
}

// The next request reads the file anew. Not to be called while a tree is being built, since its
// descriptions point into the files.
void forget(std::string_view fileName)
{
    auto& files = immortal<Library>().files;
    if (const auto file = files.find(fileName); file != files.end()) {
        files.erase(file);
    }
}

} // namespace engine::layouts
