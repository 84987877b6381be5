#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "demo/BackendProcess.h"
#include "executable/DemoDataRows.h"
#include "executable/ProgramRun.h"
#include "platform/orm/SqliteDatabase.h"
#include "support/ScopedTempFolder.h"

namespace executable_tests {

// One data-build run (brisola_mobile storage) against a real demo backend
// per suite, its database open in `db` for each test, and the demo data
// beside it to compare with.
class FullDownloadFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The data-build run's folder and its run.
    static std::filesystem::path out();
    static const ProgramRun& buildRun() { return run_; }
    static const std::filesystem::path& home() { return home_->path(); }
    static const nlohmann::json& demo() { return demo_; }
    // The rows (or record) the demo answers `name` with.
    static const nlohmann::json& method(const std::string& name);
    // The rows of a method answered per main category, each with "_maincat";
    // `list` names the member of each answer that holds them ("": the answer).
    static nlohmann::json perMaincat(const std::string& name, const std::string& list = "");
    // `text` with "{origin}" made the backend's address.
    static std::string withOrigin(std::string text);

    // Every row of `table` (which may end in a WHERE clause) against every
    // demo row, on `columns`, in any order; the demo must have rows.
    void expectTable(const std::string& table, const nlohmann::json& rows, const std::vector<Column>& columns);

    platform::orm::SqliteDatabase db;

private:
    std::vector<std::string> stored(const std::string& table, const std::vector<Column>& columns);

    static inline std::unique_ptr<test_support::ScopedTempFolder> home_;
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
    static inline ProgramRun run_;
    static inline nlohmann::json demo_;
};

}  // namespace executable_tests
