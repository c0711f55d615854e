/*
 * Checks the computer players that fill a table: their names and faces are distinct and come from
 * the set that the game ships. One test seats a player through the router and reads who joins from
 * the frames she receives. The other draws sailors directly from a seeded generator, handing each
 * draw the crew so far so that it can avoid repeats.
 */
#include "Server/Models/Crew.h"

#include "Core/Names/ConfigNames.h"
#include "Core/Values/JsonController.h"
#include "Engine/Storage/Files.h"
#include "Tests/Server/RouterFixture.h"

#include <fmt/format.h>

#include <set>

namespace tavrun::server {
namespace {

struct CrewTest : RouterFixture {
    /// The computer players that fill a table for `players` at which Ann sits alone.
    std::vector<DynamicValueMap> computersBeside(int players)
    {
        Client& ann = join("phone", "ann");
        ann.say("RJ",
                fmt::format(R"({{"PI":{{"NM":"Ann","AV":"avatar1"}},"CF":{{"PP":{},"CS":100,"GT":0,"GM":1,"RT":1}}}})",
                            players),
                "ga");
        // Ten seconds in small steps, since the computers take their seats as time passes and the
        // router acts only when it is updated.
        for (int tenths = 0; tenths < 100; ++tenths) {
            time.pass(0.1);
            router.update();
        }
        std::vector<DynamicValueMap> computers;
        for (const std::string& frame : ann.frames) {
            // Taking the value requires that each frame Ann hears can be parsed, not just the
            // joins.
            if (const Message message = Message::fromFrame(frame).value(); message.type == "UJ") {
                computers.push_back(message.payload["PI"].asValueMap());
            }
        }
        return computers;
    }
};

TEST_F(CrewTest, ComputersAtATableAreSailorsOfTheirOwnWithFacesOfTheGamesSet)
{
    const DynamicValue shipped = JsonController::getValueFromJson(
        engine::files().read(fmt::format("{}config/{}.json", engine::files().resourceRoot(), ConfigNames::Constants)));
    std::set<std::string> offered;
    for (const DynamicValue& avatar : shipped["ACTIVE_AVATARS"].asValueVector()) {
        offered.insert(avatar.asString());
    }
    // Equal counts, together with the containment below, keep the two lists of faces in step. A
    // face added to one of them alone fails here.
    ASSERT_EQ(offered.size(), crewAvatars().size());
    for (const std::string_view avatar : crewAvatars()) {
        EXPECT_TRUE(offered.contains(std::string(avatar))) << avatar << " is not one that the profile editor offers";
    }

    const std::vector<DynamicValueMap> computers = computersBeside(4);
    ASSERT_EQ(computers.size(), 3U);
    // Ann's own name and face go in first, so a computer that copies her fails like one that
    // copies another computer.
    std::set<std::string> names{"Ann"};
    std::set<std::string> faces{"avatar1"};
    for (const DynamicValueMap& computer : computers) {
        const std::string name = computer.get("NM").asString();
        EXPECT_FALSE(name.empty() || name.starts_with("Guest")) << name;
        EXPECT_TRUE(names.insert(name).second) << name << " twice at one table";
        EXPECT_TRUE(faces.insert(computer.get("AV").asString()).second) << "a face twice at one table";
        EXPECT_TRUE(offered.contains(computer.get("AV").asString()));
    }
}

TEST_F(CrewTest, TheSameSeedDrawsTheSameCrewAndAFullBoatStillGetsOne)
{
    // The generator is made anew from the seed on each call, so a crew depends on seed and size
    // alone.
    const auto crewOf = [](std::uint32_t seed, std::size_t size) {
        std::mt19937 random(seed);
        std::vector<Sailor> crew;
        while (crew.size() < size) {
            crew.push_back(drawSailor(random, crew));
        }
        return crew;
    };
    const auto namesOf = [](const std::vector<Sailor>& crew) {
        std::vector<std::string> names;
        std::ranges::transform(crew, std::back_inserter(names), &Sailor::name);
        return names;
    };
    EXPECT_EQ(namesOf(crewOf(7, 4)), namesOf(crewOf(7, 4)));
    EXPECT_NE(namesOf(crewOf(7, 4)), namesOf(crewOf(8, 4)));
    // More than there are faces: the newcomers still get one.
    const std::vector<Sailor> crowd = crewOf(7, crewAvatars().size() + 2);
    const std::vector<std::string> names = namesOf(crowd);
    // Names stay distinct even with two sailors more than there are faces. Faces must then repeat,
    // so the last one is only required to have one.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), crowd.size());
    EXPECT_FALSE(crowd.back().avatar.empty());
}

} // namespace
} // namespace tavrun::server
