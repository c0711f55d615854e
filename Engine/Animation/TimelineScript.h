#pragma once

#include "Engine/Animation/Ease.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

/// The value of a key: as many numbers as its property has, or a name.
struct KeyValue {
    std::array<float, 3> numbers{};
    std::string name;
};

/// Something about a node that a timeline can change.
struct AnimatedProperty {
    enum class Kind { Number, Pair, Color, Flag, Frame };

    std::string_view name;
    Kind kind;
    KeyValue (*read)(const Node& node);
    void (*write)(Node& node, const KeyValue& value);

    /// Whether it passes through the values between two keys, rather than jumping.
    [[nodiscard]] bool glides() const { return kind != Kind::Flag && kind != Kind::Frame; }

    /// Null for an unknown name.
    [[nodiscard]] static const AnimatedProperty* named(std::string_view name);
};

/// The animations of one layout file, shared by every timeline made from it. Times are in seconds.
struct TimelineScript {
    struct Animation {
        std::string name;
        float duration = 0;
    };
    struct Key {
        /// An index into `animations`.
        int animation = 0;
        float time = 0;
        KeyValue value;
        /// On the way to this key.
        Ease ease = Ease::Linear;
    };
    /// One property of one node, with its keys in order of animation and time.
    struct Track {
        std::string nodePath;
        const AnimatedProperty* property = nullptr;
        std::vector<Key> keys;

        /// The track's node when the timeline runs on `root`, or null.
        [[nodiscard]] Node* nodeBelow(Node& root) const;
    };

    std::vector<Animation> animations;
    std::vector<Track> tracks;
};

} // namespace engine
