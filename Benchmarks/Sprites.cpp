// 2,000 sprites that move and turn in a tree of three levels, against SDL's own renderer drawing the same picture.

#include "Benchmarks/Figure.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/App.h"
#include "Engine/Runtime/Display.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/Text.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <rapidjson/document.h>

#include <cmath>
#include <ctime>
#include <numbers>

namespace {

using namespace engine;

// Both sides take the screen size, the time step and the frame name from these constants, so that
// they draw the same picture at the same moments.
constexpr Size kScreen{600, 900};
constexpr float kFrameSeconds = 1.0f / 60;
constexpr auto kFrame = "spark.png";

/// One level of the tree: every node above has this many children, evenly round it.
struct Tier {
    int children;
    float distance;
    float degreesPerSecond;

    [[nodiscard]] Vec2 placeOf(int child) const
    {
        // Child 0 lies straight along x, and the others follow at equal steps. With 10 children at
        // distance 170, child 5 has the angle pi and lands at (-170, 0).
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(child) / static_cast<float>(children);
        return Vec2{std::cos(angle), std::sin(angle)} * distance;
    }
};
// Only the last tier is drawn: 10 * 10 * 20 makes the 2,000 sprites, under 10 + 100 plain nodes
// that do nothing but turn. Both sides loop to the size of this array.
constexpr std::array<Tier, 3> kTiers{{{10, 170, 20}, {10, 80, -45}, {20, 30, 90}}};

/// The engine's side: nodes turned by actions, on an offscreen display.
class Ours {
public:
    // The display is a member with an initializer, so it is open before this body runs. The search
    // path has to be set before `grow` asks for the first sprite frame, and the scene has to be
    // settled before `runningScene()` is used as the root.
    Ours()
    {
        files().setSearchPaths({"resources-ld"});
        stage().replaceScene(makeRef<Scene>());
        stage().settleScene();
        grow(*stage().runningScene(), kScreen.center(), 0);
    }
    // Members go after this body, so the nodes are let go while the display is still open.
    ~Ours() { stage().clear(); }

    void runFrame()
    {
        stage().advance(kFrameSeconds);
        display->present();
    }

    std::unique_ptr<Display> display =
        Display::open({.mode = RuntimeOptions::Mode::Offscreen, .frameSize = kScreen}, {});

private:
    // Builds the tree depth first. The top call places its nodes round the middle of the screen;
    // the deeper ones pass an empty `middle`, because a child's position is relative to its
    // parent.
    static void grow(Node& parent, Vec2 middle, std::size_t depth)
    {
        const Tier& tier = kTiers[depth];
        const bool isLeaf = depth + 1 == kTiers.size();
        for (int child = 0; child < tier.children; ++child) {
            Node* node = isLeaf ? Sprite::withFrame(kFrame) : create<Node>();
            node->setPosition(middle + tier.placeOf(child));
            // One round lasts a second, so the angle of a round is also the speed in degrees per
            // second.
            node->run(actions::forever(actions::rotateBy(1, tier.degreesPerSecond)));
            parent.addChild(node);
            // Leaves end the recursion, which keeps `depth` within `kTiers`.
            if (!isLeaf) {
                grow(*node, {}, depth + 1);
            }
        }
    }
};

/// SDL's side: no nodes, only the arithmetic.
class Theirs {
public:
    Theirs()
    {
        // SDL reads the driver and batching hints when it makes the renderer, and the scale
        // quality when it makes a texture, so all three must come first.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_CreateWindowAndRenderer(static_cast<int>(kScreen.width), static_cast<int>(kScreen.height),
                                    SDL_WINDOW_OPENGL, &window, &renderer);
        rapidjson::Document catalog;
        // The catalog is found through the search path that `Ours` sets, so an `Ours` has to be
        // built before this.
        catalog.Parse(files().read("frames.json").c_str());
        for (const auto& atlas : catalog["atlases"].GetArray()) {
            if (atlas["frames"].HasMember(kFrame)) {
                const auto& rect = atlas["frames"][kFrame]["rect"];
                // The catalog lists a rect as x, y, width, height, the order of `SDL_Rect`.
                frame = {rect[0].GetInt(), rect[1].GetInt(), rect[2].GetInt(), rect[3].GetInt()};
                texture = IMG_LoadTexture(renderer, files().fullPath(atlas["file"].GetString()).c_str());
            }
        }
        for (std::size_t depth = 0; depth < kTiers.size(); ++depth) {
            for (int child = 0; child < kTiers[depth].children; ++child) {
                // The places within a tier never change, so their sines and cosines are worked out
                // once and not in each frame.
                places[depth].push_back(kTiers[depth].placeOf(child));
            }
        }
    }
    ~Theirs()
    {
        // Destroying the renderer frees its textures too, so `texture` needs no call of its own.
        // The window goes last because the renderer draws into it.
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }

    void runFrame()
    {
        // The same step as on the engine's side; angles follow from the total time and are not
        // kept per sprite.
        seconds += kFrameSeconds;
        SDL_RenderClear(renderer);
        draw(kScreen.center(), 0, 0);
        SDL_RenderPresent(renderer);
    }

private:
    // `middle` and `degrees` are the place and the whole turn of the parent. The first tier gets 0
    // degrees, so its nodes turn on the spot, while the tiers below are carried round.
    void draw(Vec2 middle, float degrees, std::size_t depth)
    {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const Affine turned{{std::cos(radians), -std::sin(radians)}, {std::sin(radians), std::cos(radians)}, middle};
        // Turns add up down the tree: after one second a leaf stands at 20 - 45 + 90 = 65 degrees.
        const float own = degrees + kTiers[depth].degreesPerSecond * seconds;
        for (const Vec2 place : places[depth]) {
            const Vec2 at = turned.apply(place);
            if (depth + 1 < kTiers.size()) {
                draw(at, own, depth + 1);
                continue;
            }
            const Size size{static_cast<float>(frame.w), static_cast<float>(frame.h)};
            // SDL measures y downwards from the top and wants the upper left corner, while `at` is
            // a centre with y upwards. A sprite 20 high at y = 450 gets the top edge 900 - 450 -
            // 10 = 440.
            const SDL_FRect area{at.x - size.width / 2, kScreen.height - at.y - size.height / 2, size.width,
                                 size.height};
            // With no centre given, SDL turns the picture about the middle of `area`.
            SDL_RenderCopyExF(renderer, texture, &frame, &area, own, nullptr, SDL_FLIP_NONE);
        }
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Rect frame{};
    std::array<std::vector<Vec2>, kTiers.size()> places;
    float seconds = 0;
};

/// This thread's processor time until the frame is handed over, in milliseconds. Filling the pixels is left out.
template <typename Side>
double timeToSubmit(Side& side)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        // Seconds and nanoseconds are joined as milliseconds: 2 s and 500,000 ns give 2000.5.
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    const double start = now();
    side.runFrame();
    glFlush();
    const double spent = now() - start;
    // Waits until the drawing is done, after the clock was read, so that work left over from this
    // frame does not weigh on the next measurement.
    glFinish();
    return spent;
}

bench::Reading updateAndSubmit()
{
    Ours ours;
    // The window and context of `ours` must be noted here, because building `theirs` makes another
    // context current.
    SDL_Window* const window = SDL_GL_GetCurrentWindow();
    void* const context = SDL_GL_GetCurrentContext();
    Theirs theirs;
    // 201 is odd, so the median is a true middle value with 100 on either side.
    return bench::compareRounds(
        [&] {
            // The engine's context has to be made current by hand; SDL's renderer sees to its own.
            // As below, the first of the two frames is not counted.
            SDL_GL_MakeCurrent(window, context);
            timeToSubmit(ours);
            return timeToSubmit(ours);
        },
        [&] {
            // The first frame bears the change of context.
            timeToSubmit(theirs);
            return timeToSubmit(theirs);
        },
        201);
}

bench::Reading drawCalls()
{
    // One frame is enough, and with no reference the count itself is held against the bar.
    Ours ours;
    ours.runFrame();
    return {static_cast<double>(ours.display->drawCalls())};
}

/// Over more than a whole round of the actions, and with a text on screen.
bench::Reading allocations()
{
    Ours ours;
    auto* text = create<Text>();
    text->setLiteral("Ahoy");
    // There and back takes one second, so the text ends each round where it began.
    text->run(
        actions::forever(actions::sequence({actions::moveBy(0.5f, {99, 99}), actions::moveBy(0.5f, {-99, -99})})));
    stage().runningScene()->addChild(text);
    const auto runFrames = [&ours] {
        const std::size_t before = bench::allocationCount();
        // 150 frames are 2.5 seconds, two and a half rounds of the one-second actions.
        for (int frame = 0; frame < 150; ++frame) {
            ours.runFrame();
        }
        return static_cast<double>(bench::allocationCount() - before);
    };
    // The first pass is thrown away: it takes the allocations that happen only once, such as
    // buffers growing to their size.
    runFrames();
    return {runFrames()};
}

const bench::Figure figures[] = {
    {"2,000 sprites: update and submit (ms)", 1.05, updateAndSubmit},
    {"2,000 sprites (draw calls)", 1, drawCalls},
    {"150 steady frames of sprites with actions (allocations)", 0, allocations},
};

} // namespace
