/*
 * Connects a transport straight to the test server and collects what it reports to its delegate as
 * a list of texts.
 */
#include "Network/WebSocketProtocol.h"

#include "Tests/Support/Game/ServedGameTest.h"

namespace tavrun {
namespace {

using Reports = std::vector<std::string>;

class TransportTest : public support::ServedGameTest, public NetworkProtocol::Delegate {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(transport.initialize(*this, server.socketUrl()));
        runFrames(2);
        transport.send(R"({"RH":"jo","PY":{"DD":"device"}})");
        runFrames(2);
        // The two reports are the opening and the server's answer to the join. Clearing them lets
        // a case see only what follows.
        ASSERT_EQ(reports.size(), 2);
        ASSERT_EQ(reports.front(), "open");
        reports.clear();
    }

    void onOpen(NetworkProtocol* /*protocol*/) override { reports.emplace_back("open"); }
    void onMessage(NetworkProtocol* /*protocol*/, std::string_view message) override { reports.emplace_back(message); }
    void onClose(NetworkProtocol* /*protocol*/) override { reports.emplace_back("close"); }

    Reports reports;
    WebSocketProtocol transport;
};

TEST_F(TransportTest, DecodesEachFrameAndReportsTheServersCloseOnce)
{
    server.broadcast("YQBi");
    server.broadcast("not base64!");
    runFrames(2);
    server.stop();
    runFrames(2);
    // The line is already gone, so neither this nor the close may add a second "close".
    transport.send("into the void");
    transport.close();

    // The explicit length keeps the zero byte inside the text. An undecodable frame arrives as an
    // empty message.
    EXPECT_EQ(reports, (Reports{std::string("a\0b", 3), "", "close"}));
}

TEST_F(TransportTest, IsDeafAndDumbOnceClosed)
{
    server.broadcast("YQBi");
    transport.close();
    transport.send(R"({"RH":"ha"})");
    runFrames(2);

    // A close from this side is not reported, and the broadcast sent before it is no longer
    // delivered.
    EXPECT_EQ(reports, Reports{});
    EXPECT_TRUE(serverHeard("ha").empty());
}

} // namespace
} // namespace tavrun
