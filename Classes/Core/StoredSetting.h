#pragma once

#include "Core/Values/DynamicValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrun {

/// When a write reaches the disk. A pending one waits for the next write that flushes, which takes every pending one
/// with it; `never` leaves even the pending flag alone.
enum class Flush { pending, atOnce, never };

/// How each kind of value sits in the settings store, which has no 64-bit integers and no documents: those go in as
/// doubles and as JSON text, and an unreadable document reads as an empty one.
template <typename Value>
struct StoredForm {
    [[nodiscard]] static Value read(std::string_view key, const Value& fallback);
    static void write(std::string_view key, const Value& value);
};

class StoredSettings;

/// What a declaration says about its setting, in braces. Installed games hold the key, so it never changes.
template <typename Value>
struct SettingRules {
    std::string_view key;
    /// Left out of the braces, it is the value's zero. (An initialiser here trips the compiler.)
    Value fallback;
    Flush flush = Flush::pending;
    /// A kept setting is read once, when its owner loads, and answers from memory after that; any other asks the
    /// store on every read.
    bool kept = true;
    /// Whether the very first run writes the fallback, so that the store holds the key from the start.
    bool storedOnFirstRun = false;
};

/// One value that outlasts the run, declared once, as a member of the class that owns it, with its key, its fallback
/// and when its writes flush. It reads and writes itself; the owner only names it.
template <typename Value>
class Setting {
public:
    using Stored = Value;

    Setting(StoredSettings& owner, SettingRules<Value> declared);
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    [[nodiscard]] const SettingRules<Value>& rules() const { return declared; }

    /// A kept setting's value from memory, any other's from the store.
    [[nodiscard]] Value get() const { return declared.kept ? current : read(); }
    /// A kept setting's value, without the copy.
    [[nodiscard]] const Value& kept() const { return current; }
    void set(Value value)
    {
        current = std::move(value);
        write(current);
    }
    /// Changes the value in place and stores it.
    template <typename Edit>
    void change(Edit&& edit)
    {
        std::forward<Edit>(edit)(current);
        write(current);
    }

    /// Straight from the store, whatever is kept.
    [[nodiscard]] Value read() const { return StoredForm<Value>::read(declared.key, declared.fallback); }
    /// Into the store only: what is kept stays as it was until the next load.
    void write(const Value& stored);

    void load() { current = read(); }

private:
    StoredSettings& owner;
    SettingRules<Value> declared;
    Value current = declared.fallback;
};

/// Settings under keys that are a fixed prefix and a name the caller gives, all with one fallback. None is kept.
template <typename Value>
class SettingFamily {
public:
    SettingFamily(StoredSettings& owner, std::string_view prefix, Value fallback, Flush flush)
        : owner(owner), prefix(prefix), fallback(fallback), flush(flush)
    {
    }

    [[nodiscard]] Value read(std::string_view name) const { return StoredForm<Value>::read(key(name), fallback); }
    void write(std::string_view name, const Value& value);

private:
    [[nodiscard]] std::string key(std::string_view name) const { return std::string(prefix).append(name); }

    StoredSettings& owner;
    std::string_view prefix;
    Value fallback;
    Flush flush;
};

/// The settings of one owner, which declares this first among its members: the list that loads them, and the flag of
/// a write not yet flushed.
class StoredSettings {
public:
    using Declared = std::variant<Setting<bool>*, Setting<int>*, Setting<std::int64_t>*, Setting<double>*,
                                  Setting<std::string>*, Setting<DynamicValueMap>*, Setting<DynamicValueList>*>;

    StoredSettings() = default;
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    /// Reads every kept setting from the store.
    void load();
    /// Writes the fallbacks of the settings that the first run stores, all at once, and flushes them.
    void storeFirstRunDefaults();

    /// Flushes the store if a write is pending or `force` is set.
    void flush(bool force);
    [[nodiscard]] bool hasPendingWrite() const { return dirty; }
    void wrote(Flush flush);

    /// In the order of declaration.
    [[nodiscard]] const std::vector<Declared>& all() const { return declared; }

private:
    template <typename Value>
    friend class Setting;

    std::vector<Declared> declared;
    bool dirty = false;
};

template <typename Value>
Setting<Value>::Setting(StoredSettings& owner, SettingRules<Value> declared) : owner(owner), declared(declared)
{
    owner.declared.emplace_back(this);
}

template <typename Value>
void Setting<Value>::write(const Value& stored)
{
    StoredForm<Value>::write(declared.key, stored);
    owner.wrote(declared.flush);
}

template <typename Value>
void SettingFamily<Value>::write(std::string_view name, const Value& value)
{
    StoredForm<Value>::write(key(name), value);
    owner.wrote(flush);
}

} // namespace tavrun
