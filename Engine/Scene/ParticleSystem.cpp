/*
 * Gives off particles, moves them and draws them as tinted quads or pictures. Entering the stage
 * starts the frame updates; each update ages and moves the living particles, drops those whose
 * life is over, and then lets the emitter add new ones. A particle's life, speed, spin, width and
 * colour are fixed at birth, while gravity, growth, fade, end colour and pictures are read from
 * the settings on every frame. Changing the settings therefore also alters particles already in
 * flight.
 */
#include "Engine/Scene/ParticleSystem.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Graphics/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

/// The unit vector that many degrees clockwise from straight up.
Vec2 heading(float degrees)
{
    // Sine comes first because the angle is measured from the y axis: 0 gives (0, 1) and 90 gives
    // (1, 0).
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return {std::sin(radians), std::cos(radians)};
}

std::uint8_t mixChannel(std::uint8_t from, std::uint8_t to, float t)
{
    return static_cast<std::uint8_t>(std::lround(mix(static_cast<float>(from), static_cast<float>(to), t)));
}

struct SoftDot {
    TextureRef texture = std::make_shared<Texture>(Texture{[] {
        constexpr int kSide = 32;
        constexpr float kRadius = (kSide - 1) / 2.0f;
        Bitmap dot(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const float distance = std::hypot(static_cast<float>(x) - kRadius, static_cast<float>(y) - kRadius);
                // Solid out to half the radius, then fading evenly to nothing at the rim: at three
                // quarters of the radius, 2 - 1.5 leaves half the alpha. The colour channels equal
                // the alpha, which makes it white with premultiplied alpha.
                const auto alpha = static_cast<std::uint8_t>(255 * std::clamp(2 - 2 * distance / kRadius, 0.0f, 1.0f));
                dot.at(x, y) = {alpha, alpha, alpha, alpha};
            }
        }
        return dot;
    }});
};

} // namespace

ParticleSettings ParticleSettings::explosion()
{
    return {.colors = {{255, 214, 74}, {255, 138, 48}, {255, 246, 214}},
            .count = 200,
            .duration = 0.1f,
            .life = {0.8f, 1.6f},
            .speed = {30, 110},
            .width = {4, 10},
            .fade = 0.6f};
}

ParticleSettings ParticleSettings::snow()
{
    // The mean life is 3.25 seconds, so a count of 40 comes to about 12 flakes a second.
    // Directions lie within 20 degrees of straight down, which is 180.
    return {.count = 40,
            .duration = -1,
            .area = {320, 10},
            .life = {2.5f, 4},
            .direction = {160, 200},
            .speed = {30, 60},
            .spin = {-90, 90},
            .width = {4, 9},
            .gravity = {0, -10},
            .fade = 0.4f};
}

ParticleSystem::ParticleSystem(ParticleSettings settings) : recipe(std::move(settings)) {}

void ParticleSystem::setSettings(ParticleSettings settings)
{
    recipe = std::move(settings);
}

void ParticleSystem::setCount(int count)
{
    recipe.count = count;
}

void ParticleSystem::start()
{
    // Time and tally must be reset together, because emit compares the tally with what the elapsed
    // time calls for. Living particles stay.
    emitting = true;
    elapsed = 0;
    emitted = 0;
}

void ParticleSystem::stop()
{
    emitting = false;
}

void ParticleSystem::clear()
{
    particles.clear();
}

void ParticleSystem::restart()
{
    clear();
    start();
}

bool ParticleSystem::isEmitting() const
{
    return emitting;
}

int ParticleSystem::liveCount() const
{
    return static_cast<int>(particles.size());
}

// Does not call start, so an emitter that comes back to the stage carries on where it left off.
// Its position should be set before it enters if it is to affect the chances.
void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Emitters in different places should not look alike.
    chance += static_cast<std::uint32_t>(std::lround(worldPosition().x * 1000 + worldPosition().y));
    startUpdates();
}

void ParticleSystem::update(float seconds)
{
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = particle.velocity + recipe.gravity * seconds;
        particle.position = particle.position + particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    // Dropping particles as soon as age reaches life keeps the lived share below 1 in draw. New
    // ones are added afterwards, so they are not aged until the next frame.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
    if (emitting) {
        emit(seconds);
    }
}

void ParticleSystem::emit(float seconds)
{
    elapsed += seconds;
    const bool endless = recipe.duration < 0;
    // An endless emitter spreads its count over the mean life, so that births roughly balance
    // deaths.
    const double period = endless ? (recipe.life.low + recipe.life.high) / 2 : recipe.duration;
    emitting = endless || elapsed < period;
    // The total due so far, not the number for this frame, so fractions are not lost: 200 over 0.1
    // seconds makes 100 due at 0.05. Once the time is up the whole count is due, which gives off
    // the remainder, and with a duration of 0 everything at once.
    const auto due = static_cast<std::int64_t>(emitting && period > 0 ? recipe.count * elapsed / period : recipe.count);
    // A negative count would turn into a huge size without the lower bound.
    particles.reserve(static_cast<std::size_t>(std::max(recipe.count, 0)));
    for (; emitted < due; ++emitted) {
        // The tally advances even when the emitter is full, so births skipped at the limit are not
        // made up later in a burst.
        if (!endless || liveCount() < recipe.count) {
            addParticle();
        }
    }
}

void ParticleSystem::addParticle()
{
    // Half the area each way from the origin: 320 by 10 gives x from -160 to 160 and y from -5 to
    // 5.
    const Vec2 reach = recipe.area.center();
    const Vec2 direction = heading(pick(recipe.direction));
    // Life has a floor because draw divides by it. Without pictures the index is 0, which draw
    // finds out of range and so draws the soft dot.
    particles.push_back({.position = {pick({-reach.x, reach.x}), pick({-reach.y, reach.y})},
                         .velocity = direction * pick(recipe.speed),
                         .life = std::max(pick(recipe.life), 0.001f),
                         .spin = pick(recipe.spin),
                         .width = pick(recipe.width),
                         .color = recipe.colors.empty() ? kWhite : recipe.colors[pickIndex(recipe.colors.size())],
                         .picture = pickIndex(recipe.pictures.size())});
}

float ParticleSystem::pick(ParticleSettings::Range range)
{
    // A linear congruential step that wraps at 32 bits. The upper 16 bits are used because the low
    // bits of such a generator repeat after short periods; divided by 65536 they stay below 1.
    chance = chance * 1664525 + 1013904223;
    return mix(range.low, range.high, static_cast<float>(chance >> 16) / 65536);
}

std::size_t ParticleSystem::pickIndex(std::size_t count)
{
    // As the share stays below 1, a count of 3 gives at most 2.9999, cut to index 2.
    return static_cast<std::size_t>(pick({0, static_cast<float>(count)}));
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state)
{
    for (const Particle& particle : particles) {
        const float lived = particle.age / particle.life;
        // With a fade of 0.4 and 0.8 of the life gone, 0.2 / 0.4 gives half the opacity. A fade of
        // 0 never reaches the division, as the share left is above 0.
        const float presence = 1 - lived < recipe.fade ? (1 - lived) / recipe.fade : 1;
        // The vector's length is the current width: 8 with a growth of 2 is 12 at half life.
        const Vec2 up = heading(particle.angle) * (particle.width * mix(1.0f, recipe.growth, lived));
        const Color color = recipe.endColor ? Color{mixChannel(particle.color.r, recipe.endColor->r, lived),
                                                    mixChannel(particle.color.g, recipe.endColor->g, lived),
                                                    mixChannel(particle.color.b, recipe.endColor->b, lived)}
                                            : particle.color;
        const DrawState own{state.transform * Affine{{up.y, -up.x}, up, particle.position},
                            state.tint * color * Color{255, 255, 255, static_cast<std::uint8_t>(255 * presence)}};
        // The range is checked on every draw because the settings, and with them the pictures, may
        // have changed since the particle's birth.
        if (particle.picture < recipe.pictures.size() && recipe.pictures[particle.picture]) {
            const Picture& picture = recipe.pictures[particle.picture];
            const Size natural = picture.size();
            // Both axes are divided by the width, which keeps the proportions: 64 by 32 becomes 1
            // by 0.5 before the particle's width scales it.
            const Affine toUnitWidth{{1 / natural.width, 0}, {0, 1 / natural.width}};
            picture.draw(renderer, {own.transform * toUnitWidth, own.tint}, {natural.center() * -1, natural});
        } else {
            renderer.drawQuad(immortal<SoftDot>().texture, own, {{-0.5f, -0.5f}, {1, 1}}, {{0, 0}, {1, 1}});
        }
    }
}

} // namespace engine
