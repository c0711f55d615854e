#pragma once

#include "Core/Values/JsonController.h"
#include "Engine/Storage/Base64.h"
#include "Server/Controllers/Router.h"
#include "Server/Storage/Configuration.h"
#include "Server/Storage/PlayerStore.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Engine/SteppedClock.h"

#include <gmock/gmock.h>

#include <list>
#include <utility>

namespace tavrun::server {

// The matchers that the route tests share.
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The frame of a message whose payload is given as JSON text.
inline std::string frame(std::string_view route, std::string_view type, std::string_view payload = "{}")
{
    return engine::encodeBase64(fmt::format(R"({{"RH":"{}","PU":"{}","PY":{}}})", route, type, payload));
}

inline std::string joinFrame(std::string_view device, std::string_view socialId = "", std::string_view playerId = "",
                             std::string_view accessToken = "")
{
    return frame("jo", "",
                 fmt::format(R"({{"os":"gplay","cv":6,"DD":"{}","snuid":"{}","UI":"{}","AT":"{}"}})", device, socialId,
                             playerId, accessToken));
}

/// The access token that the fixture's social players log in with.
inline std::string tokenOf(std::string_view socialId)
{
    return socialId.empty() ? "" : fmt::format("{}'s token", socialId);
}

/// A frame as `route type #sequence payload`, without the parts that it lacks.
inline std::string describe(std::string_view frame)
{
    const Message message = Message::fromFrame(frame).value_or(Message{"unreadable"});
    return message.route + (message.type.empty() ? "" : " " + message.type)
        + (message.sequence == 0 ? "" : fmt::format(" #{}", message.sequence))
        + (message.payload.empty() ? "" : " " + JsonController::getJsonStringFromValueMap(message.payload));
}

/// The protocol without sockets.
struct RouterFixture : testing::Test {
    struct Client final : Line {
        explicit Client(Router& router) : router(router) {}

        void send(std::string frame) override { frames.push_back(std::move(frame)); }
        void close() override { closed = true; }

        void say(std::string_view type, std::string_view payload = "{}", std::string_view route = "us")
        {
            router.receive(*this, frame(route, type, payload));
        }

        /// The payload of the answer to a user message; empty when none comes.
        DynamicValueMap ask(std::string_view type, std::string_view payload = "{}")
        {
            frames.clear();
            say(type, payload);
            const auto answers = std::exchange(frames, {});
            return answers.empty() ? DynamicValueMap() : Message::fromFrame(answers.back()).value().payload;
        }

        DynamicValueMap record() { return ask("ug"); }

        /// What has come since the last look.
        std::vector<std::string> heard()
        {
            std::vector<std::string> described;
            std::ranges::transform(std::exchange(frames, {}), std::back_inserter(described), describe);
            return described;
        }

        Router& router;
        std::vector<std::string> frames;
        bool closed = false;
    };

    RouterFixture() { EXPECT_TRUE(players.open(folder.path() / "players.db")); }

    Client& join(std::string_view device, std::string_view socialId = "", std::string_view playerId = "")
    {
        Client& client = clients.emplace_back(router);
        router.receive(client, joinFrame(device, socialId, playerId, tokenOf(socialId)));
        EXPECT_THAT(client.heard(), testing::ElementsAre("JO"));
        return client;
    }

    /// What a new line hears when it joins as the social id with that token.
    std::vector<std::string> tryJoin(std::string_view device, std::string_view socialId, std::string_view token)
    {
        Client& client = clients.emplace_back(router);
        router.receive(client, joinFrame(device, socialId, "", token));
        return client.heard();
    }

    support::SteppedClock time;
    support::LogCapture log;
    support::TempFolder folder;
    PlayerStore players;
    Configuration configuration{folder.path()};
    Router router{players, configuration, 1};
    std::list<Client> clients;
};

} // namespace tavrun::server
