/*
 * Checks how a call to the host is put together from C++ arguments and how its answer becomes a
 * C++ value again. The fixture is itself the host: it notes the latest call and returns the answer
 * that a test has set beforehand. An empty optional stands for a method that the host lacks, a
 * default HostValue for one that returns nothing.
 */
#include "Engine/Host/HostCall.h"

#include "Tests/Support/Engine/LogCapture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct HostCallTest : testing::Test, Host {
    // The destructor takes this back, so that no pointer to a dead fixture stays behind.
    HostCallTest() { setHost(this); }
    ~HostCallTest() override { setHost(nullptr); }

    std::optional<HostValue> call(const HostCall& call) override
    {
        called = fmt::format("{}.{}{}", call.className, call.method, call.signature);
        arguments.assign(call.arguments.begin(), call.arguments.end());
        return answer;
    }

    support::LogCapture log;
    std::string called;
    std::vector<HostValue> arguments;
    std::optional<HostValue> answer = HostValue();
};

TEST_F(HostCallTest, TheSignatureFollowsFromTheTypes)
{
    // By the rules of the language a literal could turn into a bool; here it must give the String
    // of the signature.
    EXPECT_TRUE(tellHost("a/Store", "buy", "a literal is no bool", 3, true));
    EXPECT_EQ(called, "a/Store.buy(Ljava/lang/String;IZ)V");
    EXPECT_THAT(arguments, ElementsAre(HostValue(std::string("a literal is no bool")), HostValue(3), HostValue(true)));

    answer = std::string("hi");
    EXPECT_EQ(deviceLanguageCode(), "hi");
    EXPECT_EQ(called, "engine/EngineSupport.getCurrentLanguage()Ljava/lang/String;");
    // The answer is still the text "hi" from above.
    EXPECT_EQ(askHost<int>("a/Device", "version"), std::nullopt) << "an answer of another type is none";

    // The fraction reaches the host as the whole number 0.6 * 1000 = 600.
    vibrate(0.6F);
    EXPECT_THAT(arguments, ElementsAre(HostValue(600)));
}

TEST_F(HostCallTest, AMissingMethodShows)
{
    answer.reset();
    EXPECT_EQ(askHost<bool>("a/Device", "isConnected"), std::nullopt);
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("a/Device.isConnected()Z")));

    setHost(nullptr);
    EXPECT_FALSE(tellHost("a/Store", "buy"));
}

} // namespace
} // namespace engine
