#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/orm/SqliteDatabase.h"

namespace test_support {

// Runs one statement on a database file through a connection of its own,
// as another program would (to add a trigger that refuses writes, say).
inline void runSqlOn(const std::filesystem::path& file, const std::string& sql) {
    platform::orm::SqliteDatabase db;
    platform::orm::DatabaseError e;
    ASSERT_TRUE(db.open(file, &e)) << e.details();
    ASSERT_TRUE(db.run(sql, {}, nullptr, &e)) << e.details();
}

}  // namespace test_support
