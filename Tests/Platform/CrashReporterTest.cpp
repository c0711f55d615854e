/*
 * Takes the crash reporter through a missing, an incomplete and a whole library, the last of which
 * first refuses to start and then agrees. The order of steps matters because each loaded library
 * stays in the process.
 */
#include "Core/Globals.h"
#include "Platform/CrashlyticsContext.h"
#include "Platform/DeviceInfoInterface.h"
#include "Tests/Platform/PlatformTest.h"

#include <dlfcn.h>

namespace tavrun {
namespace {

/// Once a library is in the process, the game finds it by its bare name.
void* provide(std::string_view folder)
{
    return dlopen((support::buildFolder() / "lib" / folder / "libcrashlytics.so").c_str(), RTLD_NOW);
}

template <typename Result>
Result callIn(void* library, const char* function)
{
    return reinterpret_cast<Result (*)()>(dlsym(library, function))();
}

[[noreturn]] void startWithIncompleteLibrary()
{
    const bool provided = provide("incomplete-crash-library") != nullptr;
    CrashlyticsContext::start();
    // Leaves without running exit handlers, with the status as the only result. Including the load
    // in the condition keeps a library that was not found from passing as one that was rejected.
    std::_Exit(provided && CrashlyticsContext::current() == nullptr ? EXIT_SUCCESS : EXIT_FAILURE);
}

TEST(CrashReporter, StartsOnceAndOnlyWithAWholeAndWillingLibrary)
{
    const DeviceInfoInterface device;
    CrashlyticsContext::start();
    device.sendCrashlyticsLog("lost");
    EXPECT_EQ(CrashlyticsContext::current(), nullptr);

    // In a process of its own, since a library stays loaded.
    EXPECT_EXIT(startWithIncompleteLibrary(), testing::ExitedWithCode(EXIT_SUCCESS), "");

    void* library = provide("crash-library");
    ASSERT_NE(library, nullptr);
    callIn<void>(library, "testRefuseNextStart");
    CrashlyticsContext::start();
    EXPECT_EQ(CrashlyticsContext::current(), nullptr);

    CrashlyticsContext::start();
    // A second start must do nothing: the journal below holds "started" once. It also lacks
    // "lost", which was logged before there was a reporter.
    CrashlyticsContext::start();
    const CrashlyticsContext* reporter = CrashlyticsContext::current();
    ASSERT_NE(reporter, nullptr);
    device.sendCrashlyticsLog("crumb");
    reporter->set("level", "7");
    reporter->setUserIdentifier("42");
    reporter->setUserName("Ann");
    reporter->setUserEmail("ann@example.com");
    EXPECT_STREQ(callIn<const char*>(library, "testJournal"),
                 "refused;started;log crumb;level=7;id 42;name Ann;email ann@example.com;");
    // Global state outlives the test, so the reporter is taken away from whatever runs next in
    // this process.
    Globals::crashlytics_global_context = nullptr;
}

} // namespace
} // namespace tavrun
