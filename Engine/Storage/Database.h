#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One SQLite file in write-ahead mode: what is committed survives a kill. Values reach a statement only as bound
/// parameters, and each statement is prepared once.
class Database {
public:
    using Parameter = std::variant<std::int64_t, std::string_view>;

    /// One row of a result, valid during the call that hands it over.
    class Row {
    public:
        explicit Row(sqlite3_stmt* statement) : statement(statement) {}

        [[nodiscard]] std::int64_t integer(int column) const;
        [[nodiscard]] std::string text(int column) const;

    private:
        sqlite3_stmt* statement;
    };
    using RowReader = std::function<void(const Row&)>;

    /// Opens or creates the file (":memory:" for none), checks it and runs `schema`. A damaged file is set aside as
    /// PATH.damaged, with one log line, and a new one started.
    [[nodiscard]] bool open(const std::string& path, const std::string& schema);
    /// For when `open` has failed, as it does on a full or read-only disk: works in memory, from a copy of the file if
    /// that can be read. The file is left as it is.
    bool openCopy(const std::string& path, const std::string& schema);
    void close();
    [[nodiscard]] bool isOpen() const { return connection != nullptr; }
    /// Whether `open` found the file damaged.
    [[nodiscard]] bool wasDamaged() const { return damaged; }

    /// Runs one statement with a parameter for each "?", handing every row of its result to `readRow`.
    bool run(std::string_view sql, std::initializer_list<Parameter> parameters = {}, const RowReader& readRow = {});

    /// Keeps all that `work` did if it answers true and none of its statements failed, and otherwise none of it. It may
    /// run inside another, whose end then decides whether what it kept is kept.
    bool transaction(const std::function<bool()>& work);

    /// Why the last failing operation failed.
    [[nodiscard]] const std::string& lastError() const { return error; }

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    int connect(const std::string& path, const std::string& schema);
    void copyFrom(const std::string& path);
    int execute(std::string_view sql, std::initializer_list<Parameter> parameters, const RowReader& readRow);

    std::unique_ptr<sqlite3, Closer> connection;
    /// By their text, which a statement is looked up by each time it runs: hashed once rather than compared with
    /// several texts that open alike.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Closer>, TextHash, std::equal_to<>> statements;
    std::string error;
    bool statementFailed = false;
    bool damaged = false;
};

} // namespace engine
