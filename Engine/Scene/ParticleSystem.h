#pragma once

#include "Engine/Graphics/Picture.h"
#include "Engine/Scene/Node.h"

#include <optional>

namespace engine {

/// What an emitter gives off. Each particle draws its own values from the ranges.
struct ParticleSettings {
    struct Range {
        float low = 0;
        float high = 0;
    };

    /// Each particle takes one of the pictures and one of the colours. Without a picture it is a soft dot.
    std::vector<Picture> pictures;
    std::vector<Color> colors{kWhite};
    /// With this, every particle passes from its colour to this one over its life.
    std::optional<Color> endColor;
    /// How many are given off over the duration or, if that is endless, how many are alive at a time.
    int count = 50;
    /// Seconds of emission: 0 is a single burst, and a negative one never ends.
    float duration = 0;
    /// The box round the node's origin in which particles are born.
    Size area;
    Range life{1, 1};
    /// Degrees clockwise from straight up.
    Range direction{0, 360};
    /// Units per second.
    Range speed{50, 50};
    /// Degrees per second.
    Range spin;
    /// The width at birth, and the factor by which it has grown at death.
    Range width{8, 8};
    float growth = 1;
    Vec2 gravity;
    /// The share of its life, at the end, over which a particle fades out.
    float fade = 0.3f;

    /// A burst in every direction from one point.
    [[nodiscard]] static ParticleSettings explosion();
    /// Flakes that drift down, without end, from a band as wide as the design across the node's origin.
    [[nodiscard]] static ParticleSettings snow();
};

/// An emitter and its particles. It emits from the moment it is on stage until it is stopped or its duration is over.
/// Its chances come from a generator of its own, so that effects do not disturb the game's.
class ParticleSystem : public Node {
public:
    explicit ParticleSystem(ParticleSettings settings = {});

    [[nodiscard]] const ParticleSettings& settings() const { return recipe; }
    void setSettings(ParticleSettings settings);
    void setCount(int count);

    /// Begins the emission anew.
    void start();
    /// Ends the emission; the particles alive live on.
    void stop();
    /// Removes the particles alive.
    void clear();
    /// `clear`, then `start`.
    void restart();
    [[nodiscard]] bool isEmitting() const;
    [[nodiscard]] int liveCount() const;

    void onEnter() override;
    void update(float seconds) override;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 0;
        float angle = 0;
        float spin = 0;
        float width = 0;
        Color color;
        std::size_t picture = 0;
    };

    void emit(float seconds);
    void addParticle();
    [[nodiscard]] float pick(ParticleSettings::Range range);
    [[nodiscard]] std::size_t pickIndex(std::size_t count);

    ParticleSettings recipe;
    std::vector<Particle> particles;
    bool emitting = true;
    /// Since the emission began.
    double elapsed = 0;
    std::int64_t emitted = 0;
    std::uint32_t chance = 1;
};

} // namespace engine
