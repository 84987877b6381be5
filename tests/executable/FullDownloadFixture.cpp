/*
 * Runs the program once for the whole suite against a demo backend, then compares the database it
 * wrote with the demo data. SetUpTestSuite fills the static state that the other methods read, so
 * it has to come first; SetUp opens the database again for each test. expectTable turns the JSON
 * rows and the stored rows into text with the same column list and compares the two lists.
 */
#include "executable/FullDownloadFixture.h"

#include <algorithm>

namespace executable_tests {

namespace fs = std::filesystem;
using nlohmann::json;

void FullDownloadFixture::SetUpTestSuite() {
    home_ = std::make_unique<test_support::ScopedTempFolder>("brisola-full-download");
    backend_ = std::make_unique<demo_tests::BackendProcess>();
    backend_->writeAppFolder(home_->path() / "app", BRISOLA_APP_DIR);
    run_ = runProgram(BRISOLA_PROGRAM, {"--app-dir", (home_->path() / "app").string(), "storage", out().string()},
                      home_->path());
    demo_ = readDemoData(BRISOLA_DEMO_DATA_DIR);
}

void FullDownloadFixture::TearDownTestSuite() {
    // The app folder written for the backend lies under home_, so the backend goes first.
    backend_.reset();
    home_.reset();
}

void FullDownloadFixture::SetUp() {
    ASSERT_EQ(run_.exitCode, 0) << run_.err;
    platform::orm::DatabaseError e;
    ASSERT_TRUE(db.open(out() / "brisola_database_cache.db", &e)) << e.details();
}

fs::path FullDownloadFixture::out() { return home_->path() / "out"; }

// An unknown name gives null here instead of an error, and expectTable then fails because it has
// no rows.
const json& FullDownloadFixture::method(const std::string& name) { return demo_["methods"][name]["data"]; }

json FullDownloadFixture::perMaincat(const std::string& name, const std::string& list) {
    json rows = json::array();
    for (const auto& [code, answer] : method(name).items())
        for (json row : list.empty() ? answer : answer.value(list, json::array())) {
            row["_maincat"] = code;
            rows.push_back(row);
        }
    return rows;
}

std::string FullDownloadFixture::withOrigin(std::string text) {
    const std::string placeholder = "{origin}";
    // Each search starts again at the front, which ends only while the address itself holds no
    // placeholder.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
        text.replace(at, placeholder.size(), backend_->url(""));
    return text;
}

std::vector<std::string> FullDownloadFixture::stored(const std::string& table, const std::vector<Column>& columns) {
    std::string sql;
    for (const auto& c : columns) sql += (sql.empty() ? "SELECT " : ", ") + c.stored;
    std::vector<platform::orm::Row> rows;
    platform::orm::DatabaseError e;
    EXPECT_TRUE(db.run(sql + " FROM " + table, {}, &rows, &e)) << e.details();
    std::vector<std::string> lines;
    for (const auto& row : rows)
        lines.push_back(describe(columns, [&](const Column& c) { return cell(row[c.stored]); }));
    std::sort(lines.begin(), lines.end());
    return lines;
}

void FullDownloadFixture::expectTable(const std::string& table, const json& rows, const std::vector<Column>& columns) {
    SCOPED_TRACE(table);
    EXPECT_FALSE(rows.empty()) << "the demo data has rows for " << table;
    std::vector<std::string> expected;
    for (const auto& row : rows)
        expected.push_back(describe(columns, [&](const Column& c) { return cell(at(row, c.wire)); }));
    // Sorting both sides removes the order but keeps duplicates, so a row stored twice still
    // fails.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored(table, columns), expected);
}

}  // namespace executable_tests
