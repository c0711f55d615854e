// HostTest.java's hands and ears inside the game: it starts calls to the host, and reports what the entries caused.

#include "Controllers/PopupController.h"
#include "Core/Config/Deployment.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Clock.h"
#include "Engine/Host/HostCall.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"
#include "Platform/CrashlyticsContext.h"
#include "Platform/Jni/JavaText.h"
#include "Server/Startup/LocalServer.h"
#include "Startup/AppDelegate.h"
#include "Startup/StateMachineController.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Game/EveryHostCall.h"

#include <algorithm>

using namespace tavrun;

namespace {

// Lives from signIn to shutDown, which resets it only after the singletons are gone.
std::unique_ptr<server::LocalServer> localServer;
// Collects everything since the last takeHeard as name(value) entries written one after another
// without a separator. Its address also serves as the subscriber's identity in signIn.
std::string heard;

void hear(std::string_view name, const DynamicValue& value)
{
    // A map is shown as JSON and everything else as plain text. A null value takes the second way
    // too, but its text is replaced by the word null below.
    const std::string shown =
        value.isMap() ? JsonController::getJsonStringFromValueMap(value.asValueMap()) : value.asString();
    heard.append(name).append("(").append(value.isNull() ? "null" : shown).append(")");
}

void runFrames()
{
    // Five frames of a thirtieth of a second make about 0.17 seconds of game time.
    for (int frame = 0; frame < 5; ++frame) {
        engine::stage().advance(1.0f / 30);
    }
}

bool runUntil(State state)
{
    const auto* machine = StateMachineController::sharedController();
    // Sixty rounds of five frames give the state ten seconds of game time. The state is checked
    // before each round, so no frame runs when it is already reached.
    for (int round = 0; round < 60 && machine->getCurrentState() != state; ++round) {
        runFrames();
    }
    return machine->getCurrentState() == state;
}

} // namespace

extern "C" {

JNIEXPORT jstring Java_HostTest_makeEveryHostCall(JNIEnv* env, jclass)
{
    return jni::toJava(env, support::makeEveryHostCall());
}

JNIEXPORT jint Java_HostTest_askForNumber(JNIEnv* env, jclass, jstring className, jstring method)
{
    // No answer from the host comes back as -1, so an answer of -1 cannot be told from it.
    return engine::askHost<int>(jni::toText(env, className), jni::toText(env, method)).value_or(-1);
}

JNIEXPORT jboolean Java_HostTest_signIn(JNIEnv*, jclass)
{
    engine::clock().startStepping(engine::clock().wallTime());
    engine::files().setResourceRoot((support::buildFolder() / "Resources").string());
    localServer = std::make_unique<server::LocalServer>(server::LocalServer::Options{});
    // A value returned by start means failure here, not success.
    if (localServer->start()) {
        return JNI_FALSE;
    }
    // The address has to be in place before onLaunch below starts the game.
    deployment().serverUrl = localServer->socketUrl();
    if (!onNativeStart().onLaunch() || !runUntil(State::Login)) {
        return JNI_FALSE;
    }
    publish(Events::EVENT_LOGIN_DONE);
    const bool steady = runUntil(State::Steady);
    // Observer and subscriptions are set up only after these frames, so nothing from signing in
    // ends up in what the test hears.
    runFrames();

    localServer->setObserver([](const server::Message& message) {
        if (message.route == ROUTE_HEADER::USER) {
            hear(message.type, message.payload);
        }
    });
    for (const char* name :
         {Events::EVENT_FB_ALERT_RESPONSE, Events::EVENT_GAME_SERVICE_LOGIN_RESULT,
          Events::EVENT_GAME_SERVICE_GIFT_COUNT_UPDATED, Events::EVENT_VIDEO_WATCH_RESULT, Events::EVENT_BRANCH_DATA}) {
        subscribe(&heard, name, [name](const DynamicValue& value) { hear(name, value); });
    }
    return steady;
}

JNIEXPORT jstring Java_HostTest_takeHeard(JNIEnv* env, jclass)
{
    // Effects that the entries have put off to a later frame get the chance to happen before the
    // text is taken.
    runFrames();
    // The exchange leaves the text empty, so each call returns only what is new.
    return jni::toJava(env, std::exchange(heard, {}));
}

JNIEXPORT jstring Java_HostTest_awaitInvitation(JNIEnv* env, jclass)
{
    // It would be dropped under one of the stubborn popups that earlier entries have opened.
    PopupController::sharedController()->closePopup(true);
    // The capture begins here, so a line logged earlier is not found. All twenty rounds run, about
    // 3.3 seconds of game time, even if the line comes at once.
    const support::LogCapture log;
    for (int round = 0; round < 20; ++round) {
        runFrames();
    }
    const auto line =
        std::ranges::find_if(log.lines, [](const std::string& each) { return each.starts_with("an invitation"); });
    return jni::toJava(env, line != log.lines.end() ? *line : "");
}

JNIEXPORT jboolean Java_HostTest_isCrashReporterOn(JNIEnv*, jclass)
{
    return CrashlyticsContext::current() != nullptr;
}

JNIEXPORT void Java_HostTest_shutDown(JNIEnv*, jclass)
{
    engine::stage().clear();
    destroyAllSingletons();
    localServer.reset();
}

} // extern "C"
