#pragma once

#include "Core/Values/DynamicValue.h"
#include "Tests/Support/Engine/EngineTest.h"
#include "Tests/Support/Game/RecordingHost.h"

#include <iosfwd>

namespace tavrun {

/// So that a failed comparison shows kinds and contents.
void PrintTo(const DynamicValue& value, std::ostream* out);

} // namespace tavrun

namespace support {

/// The game's classes on top of the bare engine, with nothing launched: no start-up, no server, no player. The device
/// speaks English, its settings store is empty, and the random generator is seeded alike for every test. Every
/// singleton is destroyed afterwards.
class GameTest : public EngineTest {
protected:
    GameTest();
    ~GameTest() override;

    /// Puts a file in the place of the resource of that name, such as "baseConfig.json", for whoever reads it next.
    void overrideResource(std::string_view name, std::string_view content);

    /// The values published under that name from now on. The list lasts as long as the test.
    [[nodiscard]] const tavrun::DynamicValueList& record(std::string_view eventName);

    RecordingHost host;

private:
    TempFolder overrides;
    std::multimap<std::string, tavrun::DynamicValueList> recordings;
};

} // namespace support
