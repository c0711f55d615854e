/*
 * Sets up the surroundings of a game test and takes them down again, and prints dynamic values for
 * failed comparisons. The body of the destructor runs before the members go, so the host and the
 * recordings are still there while the stage and the singletons are destroyed.
 */
#include "Tests/Support/Game/GameTest.h"

#include "Core/Events/ZTEventListener.h"
#include "Core/Language/LocalizedString.h"
#include "Core/Singleton.h"
#include "Engine/Storage/Files.h"

#include <cstdlib>
#include <ostream>

void tavrun::PrintTo(const DynamicValue& value, std::ostream* out)
{
    switch (value.getType()) {
    case DynamicValue::Type::List:
        *out << testing::PrintToString(value.asValueVector());
        break;
    case DynamicValue::Type::Map:
        *out << testing::PrintToString(value.asValueMap());
        break;
    case DynamicValue::Type::IntKeyMap:
        *out << testing::PrintToString(value.asIntKeyMap());
        break;
    default:
        *out << '"' << value.asString() << "\" of kind " << static_cast<int>(value.getType());
    }
}

namespace support {

GameTest::GameTest()
{
    srand48(1);
    tavrun::LocalizedString::serveTextWidgets();

    std::vector<std::string> folders = engine::files().searchPaths();
    const auto fromRoot = std::filesystem::relative(overrides.path(), engine::files().resourceRoot());
    // In front of the other folders, so that an override is found before the resource it replaces.
    folders.insert(folders.begin(), fromRoot.string());
    engine::files().setSearchPaths(std::move(folders));
}

GameTest::~GameTest()
{
    // Views call their controllers as they leave, so the stage goes first.
    engine::stage().clear();
    tavrun::destroyAllSingletons();
}

void GameTest::overrideResource(std::string_view name, std::string_view content)
{
    overrides.write(name, content);
}

const tavrun::DynamicValueList& GameTest::record(std::string_view eventName)
{
    // A multimap takes a second list under the same name and never moves its elements, so this
    // reference holds through later recordings.
    auto& values = recordings.emplace(eventName, tavrun::DynamicValueList())->second;
    tavrun::subscribe(&values, eventName, [&values](const tavrun::DynamicValue& value) { values.push_back(value); });
    return values;
}

} // namespace support
