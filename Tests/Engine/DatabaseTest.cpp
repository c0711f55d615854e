/*
 * Runs one transaction inside another on an in-memory database and checks which rows stay. A
 * transaction is kept when its callback answers true and its statements succeed. An inner one that
 * is undone leaves the outer one free to go on, while undoing the outer one takes the inner one's
 * rows too.
 */
#include "Engine/Storage/Database.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

/// A transaction holding another: the outer one writes 1, the inner one 2, and the outer one 3 after it.
struct Nesting {
    const char* name;
    bool innerAnswer;
    /// The inner one also runs a statement that fails.
    bool innerStatementFails;
    bool outerAnswer;
    // What the inner call returned at that moment; it stays true even if the outer one is refused
    // later and no row is left.
    bool innerKept;
    bool outerKept;
    std::vector<std::int64_t> rows;
};

class DatabaseNesting : public testing::TestWithParam<Nesting> {};

TEST_P(DatabaseNesting, KeepsTheInnerOneOnlyWithTheOuterOne)
{
    const Nesting& nesting = GetParam();
    Database database;
    ASSERT_TRUE(database.open(":memory:", "CREATE TABLE numbers (number INTEGER PRIMARY KEY);"));
    const auto insert = [&](std::int64_t number) { database.run("INSERT INTO numbers VALUES (?)", {number}); };

    bool innerKept = false;
    const bool outerKept = database.transaction([&] {
        insert(1);
        innerKept = database.transaction([&] {
            insert(2);
            if (nesting.innerStatementFails) {
                // The outer transaction has already written 1, so the primary key refuses it. The
                // callback still answers true, and it is the failed statement that makes the
                // transaction fail.
                insert(1);
            }
            return nesting.innerAnswer;
        });
        // Reached whatever became of the inner one.
        insert(3);
        return nesting.outerAnswer;
    });
    EXPECT_EQ(innerKept, nesting.innerKept);
    EXPECT_EQ(outerKept, nesting.outerKept);

    // Nothing is left open: a transaction afterwards stands on its own, and is kept.
    EXPECT_TRUE(database.transaction([&] {
        insert(4);
        return true;
    }));
    std::vector<std::int64_t> rows;
    // Leaves out the 4 written after the nesting.
    database.run("SELECT number FROM numbers WHERE number < 4 ORDER BY number", {},
                 [&](const Database::Row& row) { rows.push_back(row.integer(0)); });
    EXPECT_EQ(rows, nesting.rows);
}

INSTANTIATE_TEST_SUITE_P(Each, DatabaseNesting,
                         testing::Values(Nesting{"BothKept", true, false, true, true, true, {1, 2, 3}},
                                         Nesting{"InnerRefused", false, false, true, false, true, {1, 3}},
                                         Nesting{"InnerStatementFailed", true, true, true, false, true, {1, 3}},
                                         Nesting{"OuterRefused", true, false, false, true, false, {}},
                                         Nesting{"BothRefused", false, false, false, false, false, {}}),
                         [](const auto& each) { return std::string(each.param.name); });

} // namespace
} // namespace engine
