#include "Engine/Storage/Database.h"

#include "Engine/Core/Log.h"
#include "Engine/Net/Url.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace engine {

namespace {

/// How long to wait for another process that is writing the same file.
constexpr int kBusyMilliseconds = 200;

int bindParameter(sqlite3_stmt* statement, int index, std::int64_t value)
{
    return sqlite3_bind_int64(statement, index, value);
}

int bindParameter(sqlite3_stmt* statement, int index, std::string_view value)
{
    // A null pointer would bind NULL rather than the empty text.
    return sqlite3_bind_text64(statement, index, value.empty() ? "" : value.data(), value.size(), nullptr, SQLITE_UTF8);
}

bool setAside(const std::string& path)
{
    const auto rename = [&](const char* suffix) {
        return std::rename((path + suffix).c_str(), (path + ".damaged" + suffix).c_str()) == 0;
    };
    if (!rename("")) {
        return false;
    }
    rename("-wal");
    rename("-shm");
    return true;
}

/// SQLite writes even to read: it creates the log, if there is none, and the log's index. This address does without.
std::string addressForReadingOnly(const std::string& path)
{
    const bool hasLog = access((path + "-wal").c_str(), F_OK) == 0;
    return fmt::format("file:{}?{}", percentEncode(path), hasLog ? "vfs=unix-none" : "immutable=1");
}

} // namespace

std::int64_t Database::Row::integer(int column) const
{
    return sqlite3_column_int64(statement, column);
}

std::string Database::Row::text(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return {bytes, bytes + sqlite3_column_bytes(statement, column)};
}

void Database::Closer::operator()(sqlite3* connection) const
{
    sqlite3_close_v2(connection);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

bool Database::open(const std::string& path, const std::string& schema)
{
    int status = connect(path, schema);
    damaged = status == SQLITE_CORRUPT || status == SQLITE_NOTADB;
    if (damaged) {
        close();
    }
    if (damaged && setAside(path)) {
        log::warning("{0} is damaged; it is kept as {0}.damaged and a new one is started", path);
        status = connect(path, schema);
    }
    if (status != SQLITE_OK) {
        error = sqlite3_errstr(status);
        close();
    }
    return isOpen();
}

bool Database::openCopy(const std::string& path, const std::string& schema)
{
    if (connect(":memory:", "") == SQLITE_OK && !damaged) {
        copyFrom(path);
    }
    if (sqlite3_exec(connection.get(), schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        close();
    }
    return isOpen();
}

void Database::close()
{
    statements.clear();
    connection.reset();
}

bool Database::run(std::string_view sql, std::initializer_list<Parameter> parameters, const RowReader& readRow)
{
    const int status = isOpen() ? execute(sql, parameters, readRow) : SQLITE_CANTOPEN;
    if (status != SQLITE_OK) {
        error = sqlite3_errstr(status);
        statementFailed = true;
    }
    return status == SQLITE_OK;
}

bool Database::transaction(const std::function<bool()>& work)
{
    // Within another transaction this one is a savepoint of it, kept only if the outer one is. Only the outermost
    // commits, so that a commit that fails is always rolled back whole.
    const bool isNested = isOpen() && sqlite3_get_autocommit(connection.get()) == 0;
    const bool outerFailed = std::exchange(statementFailed, false);
    bool kept = run(isNested ? "SAVEPOINT inner" : "BEGIN");
    if (kept) {
        kept = work() && !statementFailed && run(isNested ? "RELEASE inner" : "COMMIT");
        if (!kept) {
            execute(isNested ? "ROLLBACK TO inner" : "ROLLBACK", {}, {});
        }
        if (!kept && isNested) {
            execute("RELEASE inner", {}, {});
        }
    }
    statementFailed = outerFailed;
    return kept;
}

int Database::connect(const std::string& path, const std::string& schema)
{
    close();
    const bool isNew = access(path.c_str(), F_OK) != 0;
    sqlite3* opened = nullptr;
    int status = sqlite3_open(path.c_str(), &opened);
    connection.reset(opened);
    if (status != SQLITE_OK) {
        return status;
    }
    sqlite3_busy_timeout(opened, kBusyMilliseconds);

    bool sound = true;
    status = execute("PRAGMA quick_check(1)", {}, [&](const Row& row) { sound = row.text(0) == "ok"; });
    if (status != SQLITE_OK || !sound) {
        return sound ? status : SQLITE_CORRUPT;
    }
    if (sqlite3_db_readonly(opened, "main") == 1) {
        return SQLITE_READONLY;
    }
    // A file that is being made holds nothing to lose: cut off half-made, it is found empty or damaged and made anew.
    // So it is made without waiting for the disk, which at a first start can take as long as a fifth of the start.
    execute(isNew ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = NORMAL", {}, {});
    execute("PRAGMA journal_mode = WAL", {}, {});
    status = sqlite3_exec(opened, schema.c_str(), nullptr, nullptr, nullptr);
    if (isNew) {
        execute("PRAGMA synchronous = NORMAL", {}, {});
    }
    return status;
}

void Database::copyFrom(const std::string& path)
{
    sqlite3* opened = nullptr;
    const int status =
        sqlite3_open_v2(addressForReadingOnly(path).c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const std::unique_ptr<sqlite3, Closer> source(opened);
    if (status != SQLITE_OK) {
        return;
    }
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Keeps the log's index in memory.
    sqlite3_exec(opened, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (sqlite3_backup* backup = sqlite3_backup_init(connection.get(), "main", opened, "main")) {
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
}

int Database::execute(std::string_view sql, std::initializer_list<Parameter> parameters, const RowReader& readRow)
{
    auto known = statements.find(sql);
    if (known == statements.end()) {
        sqlite3_stmt* prepared = nullptr;
        const int status =
            sqlite3_prepare_v2(connection.get(), sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
        if (status != SQLITE_OK) {
            return status;
        }
        known = statements.emplace(sql, std::unique_ptr<sqlite3_stmt, Closer>(prepared)).first;
    }

    sqlite3_stmt* statement = known->second.get();
    int status = SQLITE_OK;
    for (int index = 1; const Parameter& parameter : parameters) {
        if (status == SQLITE_OK) {
            status = std::visit([&](auto value) { return bindParameter(statement, index++, value); }, parameter);
        }
    }
    while (status == SQLITE_OK || status == SQLITE_ROW) {
        status = sqlite3_step(statement);
        if (status == SQLITE_ROW && readRow) {
            readRow(Row(statement));
        }
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return status == SQLITE_DONE ? SQLITE_OK : status;
}

} // namespace engine
