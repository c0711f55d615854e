#include "Engine/Layout/NodeKeys.h"

#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/CheckBox.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace engine::layouts {

namespace {

template <typename T>
Ref<Node> make()
{
    return makeRef<T>();
}

struct NodeType {
    std::string_view name;
    Ref<Node> (*create)();
};

constexpr auto kTypes = std::to_array<NodeType>({
    {"node", make<Node>},
    {"layer", make<Layer>},
    {"sprite", make<Sprite>},
    {"colorLayer", make<ColorLayer>},
    {"gradientLayer", make<GradientLayer>},
    {"clip", make<ClippingNode>},
    {"particles", make<ParticleSystem>},
    {"radialProgress", make<RadialProgress>},
    {"widget", make<Widget>},
    {"image", make<Image>},
    {"button", make<Button>},
    {"checkBox", make<CheckBox>},
    {"loadingBar", make<LoadingBar>},
    {"text", make<Text>},
    {"textField", make<TextField>},
    {"editBox", make<EditBox>},
    {"richText", make<RichText>},
    {"scrollView", make<ScrollView>},
    {"listView", make<ListView>},
});

/// One key on its way into a node. Every way of applying it answers false for the wrong node or the wrong value.
struct Setting {
    Node& node;
    const Json& value;
    Size parentSize;
    /// Where a value that holds keys of its own names the one that it would not take.
    std::string_view* rejectedWithin = nullptr;

    template <typename T, typename Argument, typename Read, typename Result>
    [[nodiscard]] bool through(Result (T::*setter)(Argument), const std::optional<Read>& read) const
    {
        auto* target = dynamic_cast<T*>(&node);
        if (target != nullptr && read) {
            (target->*setter)(*read);
        }
        return target != nullptr && read;
    }

    template <typename Field, typename Read>
    [[nodiscard]] bool inTextStyle(Field TextStyle::*field, const std::optional<Read>& read) const
    {
        const auto restyle = [&](auto* widget) {
            if (widget != nullptr) {
                TextStyle style = widget->style();
                style.*field = *read;
                widget->setStyle(style);
            }
            return widget != nullptr;
        };
        return read
            && (restyle(dynamic_cast<Text*>(&node)) || restyle(dynamic_cast<TextField*>(&node))
                || restyle(dynamic_cast<RichText*>(&node)));
    }

    [[nodiscard]] std::optional<Picture> frame() const
    {
        const auto name = toFrameName(value);
        return name ? std::optional(Picture::frame(*name)) : std::nullopt;
    }
};

bool setSize(const Setting& key)
{
    const auto lengths = toLengths(key.value, key.parentSize);
    return lengths && key.through(&Node::setSize, std::optional(Size{lengths->x, lengths->y}));
}

bool setScale(const Setting& key)
{
    const auto scale = toPair(key.value);
    if (scale) {
        key.node.setScale(scale->x, scale->y);
    }
    return scale.has_value();
}

bool setFile(const Setting& key)
{
    auto* sprite = dynamic_cast<Sprite*>(&key.node);
    return sprite != nullptr && sprite->setFile(toText(key.value).value_or(""));
}

bool setFill(const Setting& key)
{
    auto* layer = dynamic_cast<GradientLayer*>(&key.node);
    const std::span<const Json> colors = oneOrMany(key.value);
    if (layer == nullptr || colors.empty() || !toColor(colors.front()) || !toColor(colors.back())) {
        return false;
    }
    layer->setFill(*toColor(colors.front()), *toColor(colors.back()));
    return true;
}

bool setStencil(const Setting& key)
{
    auto* clip = dynamic_cast<ClippingNode*>(&key.node);
    const auto picture = key.frame();
    if (clip == nullptr || !picture) {
        return false;
    }
    const Ref<Sprite> stencil = makeRef<Sprite>(*picture);
    stencil->setAnchor({});
    stencil->setSize(clip->size());
    clip->setStencil(stencil);
    clip->setAlphaThreshold(0.5f);
    return true;
}

bool setOutline(const Setting& key)
{
    const std::span<const Json> parts = oneOrMany(key.value);
    return parts.size() == 2 && key.inTextStyle(&TextStyle::outlineWidth, toNumber(parts[0]))
        && key.inTextStyle(&TextStyle::outlineColor, toColor(parts[1]));
}

constexpr auto kEmitterKeys =
    std::to_array<std::string_view>({"preset", "frames", "colors", "endColor", "count", "duration", "area", "life",
                                     "direction", "speed", "spin", "width", "growth", "gravity", "fade"});

/// Null, with the first key that will not do, for an emitter that cannot be.
std::optional<ParticleSettings> toEmitter(const Json& value, std::string_view& rejected)
{
    if (!value.IsObject()) {
        return std::nullopt;
    }
    ParticleSettings settings;
    std::vector<std::string_view> taken;
    // The preset comes first, as the other keys change it.
    if (const Json* preset = member(value, "preset")) {
        const auto chosen = toChoice<int>(*preset, {"explosion", "snow"});
        if (chosen) {
            settings = *chosen == 0 ? ParticleSettings::explosion() : ParticleSettings::snow();
            taken.emplace_back("preset");
        }
    }
    const auto one = [&](std::string_view key, auto& field, auto read) {
        if (const Json* given = member(value, key); given != nullptr && read(*given)) {
            field = *read(*given);
            taken.push_back(key);
        }
    };
    const auto many = [&](std::string_view key, auto& list, auto read) {
        const Json* given = member(value, key);
        if (given != nullptr && !oneOrMany(*given).empty()
            && std::ranges::all_of(oneOrMany(*given), [&](const Json& each) { return read(each).has_value(); })) {
            list.clear();
            for (const Json& each : oneOrMany(*given)) {
                list.push_back(*read(each));
            }
            taken.push_back(key);
        }
    };
    const auto toRange = [](const Json& given) {
        const auto pair = toPair(given);
        return pair ? std::optional(ParticleSettings::Range{pair->x, pair->y}) : std::nullopt;
    };
    const auto toPicture = [](const Json& given) {
        return toFrameName(given) ? std::optional(Picture::frame(*toText(given))) : std::nullopt;
    };

    many("frames", settings.pictures, toPicture);
    many("colors", settings.colors, toColor);
    one("endColor", settings.endColor, toColor);
    one("count", settings.count, toInt);
    one("duration", settings.duration, toNumber);
    one("area", settings.area, toSize);
    one("life", settings.life, toRange);
    one("direction", settings.direction, toRange);
    one("speed", settings.speed, toRange);
    one("spin", settings.spin, toRange);
    one("width", settings.width, toRange);
    one("growth", settings.growth, toNumber);
    one("gravity", settings.gravity, toPair);
    one("fade", settings.fade, toNumber);
    for (const auto& each : value.GetObject()) {
        if (const std::string_view key = *toText(each.name); std::ranges::count(taken, key) == 0) {
            rejected = key;
            return std::nullopt;
        }
    }
    return settings;
}

struct KeyRule {
    std::string_view key;
    bool (*apply)(const Setting&);
};

// In the order of applying: a picture brings a size that "size" overrules, and a text is set once it has its looks.
// clang-format off
constexpr auto kRules = std::to_array<KeyRule>({
    {"name", [](const Setting& k) { return k.through(&Node::setName, toText(k.value)); }},
    {"bind", [](const Setting& k) { return k.through(&Node::setCustomProperty, toText(k.value)); }},
    {"tag", [](const Setting& k) { return k.through(&Node::setTag, toInt(k.value)); }},
    {"frame", [](const Setting& k) {
        return k.through(&Sprite::setPicture, k.frame()) || k.through(&Image::setPicture, k.frame())
            || k.through(&RadialProgress::setPicture, k.frame()) || k.through(&EditBox::setBackground, k.frame()); }},
    {"file", setFile},
    {"size", setSize},
    {"at", [](const Setting& k) { return k.through(&Node::setPosition, toLengths(k.value, k.parentSize)); }},
    {"anchor", [](const Setting& k) { return k.through(&Node::setAnchor, toPair(k.value)); }},
    {"scale", setScale},
    {"rotation", [](const Setting& k) { return k.through(&Node::setRotation, toNumber(k.value)); }},
    {"visible", [](const Setting& k) { return k.through(&Node::setVisible, toFlag(k.value)); }},
    {"opacity", [](const Setting& k) { return k.through(&Node::setOpacity, toInt(k.value)); }},
    {"color", [](const Setting& k) { return k.through(&Node::setColor, toColor(k.value)); }},
    {"z", [](const Setting& k) { return k.through(&Node::setZOrder, toInt(k.value)); }},
    {"fill", setFill},
    {"stencil", setStencil},
    {"emitter", [](const Setting& k) {
        return k.through(&ParticleSystem::setSettings, toEmitter(k.value, *k.rejectedWithin)); }},
    {"touchable", [](const Setting& k) { return k.through(&Widget::setTouchable, toFlag(k.value)); }},
    {"enabled", [](const Setting& k) { return k.through(&Widget::setEnabled, toFlag(k.value)); }},
    {"selectedFrame", [](const Setting& k) { return k.through(&CheckBox::setSelectedPicture, k.frame()); }},
    {"selected", [](const Setting& k) { return k.through(&CheckBox::setSelected, toFlag(k.value)); }},
    {"percent", [](const Setting& k) {
        return k.through(&LoadingBar::setPercent, toNumber(k.value))
            || k.through(&RadialProgress::setPercent, toNumber(k.value)); }},
    {"reversed", [](const Setting& k) { return k.through(&RadialProgress::setReversed, toFlag(k.value)); }},
    {"direction", [](const Setting& k) {
        using Way = ScrollView::Direction;
        return k.through(&LoadingBar::setDirection, toChoice<LoadingBar::Direction>(k.value, {"right", "up"}))
            || k.through(&ScrollView::setDirection, toChoice<Way>(k.value, {"vertical", "horizontal", "both"})); }},
    {"innerSize", [](const Setting& k) { return k.through(&ScrollView::setInnerSize, toSize(k.value)); }},
    {"bounce", [](const Setting& k) { return k.through(&ScrollView::setBounceEnabled, toFlag(k.value)); }},
    {"scrollBar", [](const Setting& k) { return k.through(&ScrollView::setScrollBarEnabled, toFlag(k.value)); }},
    {"clipping", [](const Setting& k) { return k.through(&ScrollView::setClippingEnabled, toFlag(k.value)); }},
    {"margin", [](const Setting& k) { return k.through(&ListView::setItemsMargin, toNumber(k.value)); }},
    {"magnetic", [](const Setting& k) { return k.through(&ListView::setMagneticToCenter, toFlag(k.value)); }},
    {"placeholder", [](const Setting& k) { return k.through(&EditBox::setPlaceholder, toText(k.value)); }},
    {"placeholderColor", [](const Setting& k) { return k.through(&EditBox::setPlaceholderColor, toColor(k.value)); }},
    {"markup", [](const Setting& k) { return k.through(&RichText::setMarkup, toText(k.value)); }},
    {"font", [](const Setting& k) { return k.inTextStyle(&TextStyle::font, toText(k.value)); }},
    {"fontSize", [](const Setting& k) { return k.inTextStyle(&TextStyle::size, toNumber(k.value)); }},
    {"textColor", [](const Setting& k) { return k.inTextStyle(&TextStyle::color, toColor(k.value)); }},
    {"outline", setOutline},
    {"align", [](const Setting& k) {
        return k.inTextStyle(&TextStyle::align, toChoice<TextAlign>(k.value, {"left", "center", "right"})); }},
    {"wrap", [](const Setting& k) { return k.inTextStyle(&TextStyle::wrapWidth, toNumber(k.value)); }},
    {"fit", [](const Setting& k) { return k.inTextStyle(&TextStyle::fit, toSize(k.value)); }},
    {"maxLength", [](const Setting& k) { return k.through(&TextField::setMaxLength, toInt(k.value)); }},
    {"text", [](const Setting& k) { return k.through(&Text::setText, toText(k.value)); }},
    {"literal", [](const Setting& k) { return k.through(&Text::setLiteral, toText(k.value)); }},
});
// clang-format on

constexpr auto kLoadersKeys = std::to_array<std::string_view>({"type", "class", "onTouch", "onClick", "onEvent"});

std::string_view typeName(const Keys& keys)
{
    if (keys.contains("type")) {
        return toText(*keys.at("type")).value_or("");
    }
    if (keys.contains("text") || keys.contains("literal")) {
        return "text";
    }
    return keys.contains("frame") || keys.contains("file") ? "sprite" : "node";
}

} // namespace

Ref<Node> createPlainNode(const Keys& keys)
{
    const auto* type = std::ranges::find(kTypes, typeName(keys), &NodeType::name);
    return type != kTypes.end() ? type->create() : nullptr;
}

std::optional<Rejection> applyKeys(Node& node, const Keys& keys, Size parentSize)
{
    for (const auto& [key, value] : keys) {
        if (std::ranges::count(kRules, key, &KeyRule::key) + std::ranges::count(kLoadersKeys, key) == 0) {
            return Rejection{key, fmt::format("there is no key \"{}\"", key)};
        }
    }
    for (const KeyRule& rule : kRules) {
        const auto given = keys.find(rule.key);
        std::string_view within;
        if (given == keys.end() || rule.apply({node, *given->second, parentSize, &within})) {
            continue;
        }
        if (!within.empty()) {
            const bool known = std::ranges::count(kEmitterKeys, within) > 0;
            return Rejection{within,
                             known ? "in the emitter, " + badValue(within, *member(*given->second, within))
                                   : fmt::format("the emitter has no key \"{}\"", within)};
        }
        return Rejection{given->first, badValue(rule.key, *given->second) + " on this node"};
    }
    return std::nullopt;
}

} // namespace engine::layouts
