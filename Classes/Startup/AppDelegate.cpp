/*
 * Creates the app and fits it to the device. onNativeStart makes the object; onLaunch then sets up
 * the stage, picks picture folders and scale from platform and frame height, and shows the first
 * scene. The chosen resolution is also left in Globals for other code to read.
 */
#include "Startup/AppDelegate.h"

#include "Core/FPSController.h"
#include "Core/Globals.h"
#include "Core/Language/LocalizedString.h"
#include "Engine/Host/HostCall.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"
#include "Platform/DeviceInfoInterface.h"
#include "Startup/SplashScene.h"

#include <array>
#include <memory>

namespace tavrun {
namespace {

constexpr auto kViewName = "Corvellan";
constexpr engine::Size kDesignSize{300, 450};

/// The numbers are those of `Globals::deviceResolutionType`.
enum class Resolution { Low, Standard, High };

struct PictureSet {
    const char* folder;
    float contentScale;
};
/// By resolution.
constexpr std::array<PictureSet, 3> kPictureSets{{{"resources-ld", 1}, {"resources-sd", 2}, {"resources-hd", 4}}};

const PictureSet& picturesOf(Resolution resolution)
{
    return kPictureSets.at(static_cast<std::size_t>(resolution));
}

/// Nothing on a platform that we have no pictures for.
std::optional<Resolution> resolutionFor(engine::Platform platform, float frameHeight)
{
    using enum Resolution;
    switch (platform) {
    case engine::Platform::Android:
        // Each bound belongs to the lower class: a height of 640 is Low and 1024 is Standard. On
        // the iPhone and iPad 640 is already Standard, and High begins above 768.
        return frameHeight > 1024 ? High : frameHeight > 640 ? Standard : Low;
    case engine::Platform::IPhone:
    case engine::Platform::IPad:
        return frameHeight > 768 ? High : frameHeight >= 640 ? Standard : Low;
    case engine::Platform::Mac:
        return Low;
    default:
        return std::nullopt;
    }
}

void chooseResources(engine::Platform platform, float frameHeight)
{
    // This folder is listed first, and is the only one on a platform without pictures.
    std::vector<std::string> folders{"config"};
    if (const auto resolution = resolutionFor(platform, frameHeight)) {
        Globals::deviceResolutionType = static_cast<int>(*resolution);
        // The Mac takes the Low folder but keeps the content scale that the stage already has.
        if (platform != engine::Platform::Mac) {
            engine::stage().setContentScale(picturesOf(*resolution).contentScale);
        }
        // Only the Android package falls back on the smaller pictures.
        const int smallest = platform == engine::Platform::Android ? 0 : Globals::deviceResolutionType;
        // Largest first: an Android frame 1920 high is High, or 2, and adds resources-hd,
        // resources-sd and resources-ld. An iPhone of that height adds resources-hd alone.
        for (int each = Globals::deviceResolutionType; each >= smallest; --each) {
            folders.emplace_back(picturesOf(Resolution{each}).folder);
        }
    }
    engine::files().setSearchPaths(std::move(folders));
}

} // namespace

engine::SurfaceFormat AppDelegate::surfaceFormat() const
{
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::onLaunch()
{
    engine::Stage& stage = engine::stage();
    // A name that has already been set is kept.
    if (stage.viewName().empty()) {
        stage.setViewName(kViewName);
    }
    stage.setFrameInterval(static_cast<float>(1 / FPSController::getFPSLow()));
    stage.setDesignSize(kDesignSize);
    chooseResources(engine::targetPlatform(), stage.frameSize().height);
    LocalizedString::serveTextWidgets();
    // Comes last, since the splash is the first scene to need the sizes, search paths and texts
    // set up above.
    stage.replaceScene(SplashScene::createScene());
    return true;
}

void AppDelegate::onEnterBackground()
{
    DeviceInfoInterface::getInstance()->sendCrashlyticsLog("applicationDidEnterBackground");
    engine::stage().stopFrameLoop();
}

void AppDelegate::onEnterForeground()
{
    DeviceInfoInterface::getInstance()->sendCrashlyticsLog("applicationWillEnterForeground");
    engine::stage().startFrameLoop();
}

engine::App& onNativeStart()
{
    static std::unique_ptr<AppDelegate> app;
    // The new app is built before the assignment destroys the old one, so for a moment both exist.
    // References from an earlier call are invalid afterwards.
    app = std::make_unique<AppDelegate>();
    return *app;
}

} // namespace tavrun
