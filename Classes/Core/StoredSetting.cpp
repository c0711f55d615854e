/*
 * Converts typed values to and from what the settings store can hold, and decides when that store
 * is flushed. A Setting goes through the StoredForm specialisation for its type; after a write it
 * hands its flush rule to wrote(), which flushes, raises the shared dirty flag or does nothing.
 * StoredSettings walks the list of declared settings to load the kept ones or to write the
 * first-run defaults.
 */
#include "Core/StoredSetting.h"

#include "Core/Values/JsonController.h"
#include "Engine/Storage/SettingsStore.h"

namespace tavrun {

using engine::settings;

template <>
bool StoredForm<bool>::read(std::string_view key, const bool& fallback)
{
    return settings().getBool(key, fallback);
}

template <>
void StoredForm<bool>::write(std::string_view key, const bool& value)
{
    settings().setBool(key, value);
}

template <>
int StoredForm<int>::read(std::string_view key, const int& fallback)
{
    return settings().getInt(key, fallback);
}

template <>
void StoredForm<int>::write(std::string_view key, const int& value)
{
    settings().setInt(key, value);
}

/// Below 2^53 a time comes back unchanged; the double is truncated toward zero.
template <>
std::int64_t StoredForm<std::int64_t>::read(std::string_view key, const std::int64_t& fallback)
{
    return DynamicValue{settings().getDouble(key, static_cast<double>(fallback))}.asLong();
}

template <>
void StoredForm<std::int64_t>::write(std::string_view key, const std::int64_t& value)
{
    // Above 2^53 the cast rounds: 9007199254740993 goes in as 9007199254740992.
    settings().setDouble(key, static_cast<double>(value));
}

template <>
double StoredForm<double>::read(std::string_view key, const double& fallback)
{
    return settings().getDouble(key, fallback);
}

template <>
void StoredForm<double>::write(std::string_view key, const double& value)
{
    settings().setDouble(key, value);
}

template <>
std::string StoredForm<std::string>::read(std::string_view key, const std::string& fallback)
{
    return settings().getString(key, fallback);
}

template <>
void StoredForm<std::string>::write(std::string_view key, const std::string& value)
{
    settings().setString(key, value);
}

/// A document's fallback is always the empty one.
template <>
DynamicValueMap StoredForm<DynamicValueMap>::read(std::string_view key, const DynamicValueMap& /*fallback*/)
{
    return JsonController::getValueFromJson(settings().getString(key)).asValueMap();
}

template <>
void StoredForm<DynamicValueMap>::write(std::string_view key, const DynamicValueMap& value)
{
    settings().setString(key, JsonController::getJsonStringFromValueMap(value));
}

template <>
DynamicValueList StoredForm<DynamicValueList>::read(std::string_view key, const DynamicValueList& /*fallback*/)
{
    return JsonController::getValueFromJson(settings().getString(key)).asValueVector();
}

template <>
void StoredForm<DynamicValueList>::write(std::string_view key, const DynamicValueList& value)
{
    settings().setString(key, JsonController::getJsonStringFromValueVector(value));
}

void StoredSettings::load()
{
    for (const Declared& each : declared) {
        std::visit(
            [](auto* setting) {
                // A setting that is not kept can be skipped, because its get() asks the store each
                // time and ignores the copy in memory.
                if (setting->rules().kept) {
                    setting->load();
                }
            },
            each);
    }
}

void StoredSettings::storeFirstRunDefaults()
{
    for (const Declared& each : declared) {
        std::visit(
            [](auto* setting) {
                const auto& rules = setting->rules();
                if (rules.storedOnFirstRun) {
                    // This bypasses Setting::write, so a setting marked atOnce does not flush on
                    // its own here. The copy in memory is not touched; it starts out as the same
                    // fallback.
                    StoredForm<typename std::remove_pointer_t<decltype(setting)>::Stored>::write(rules.key,
                                                                                                 rules.fallback);
                }
            },
            each);
    }
    // Forced, because the direct writes above leave dirty as it was.
    flush(true);
}

void StoredSettings::flush(bool force)
{
    if (force || dirty) {
        dirty = false;
        settings().flush();
    }
}

// Call this after the value is in the store, or an immediate flush would miss it.
void StoredSettings::wrote(Flush flush)
{
    switch (flush) {
    case Flush::pending:
        dirty = true;
        break;
    case Flush::atOnce:
        this->flush(true);
        break;
    // Such a write alone does not make flush(false) act; the value goes out with a flush that
    // something else brings about.
    case Flush::never:
        break;
    }
}

} // namespace tavrun
