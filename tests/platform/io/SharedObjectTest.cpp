/*
 * Checks SharedObject, a set of named stores each kept as a JSON file in the storage folder.
 * getLocal gives one open object per name, changes stay in memory until flush, and closeAll
 * forgets the open objects so that the next getLocal reads the file again, which the tests use in
 * place of a program restart. Open stores and the chosen storage folder are shared by the whole
 * process, so the fixture sets them up and clears them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/io/Folders.h"
#include "platform/io/SharedObject.h"
#include "support/CapturedDiagnostics.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using test_support::CapturedDiagnostics;
using test_support::ScopedTempFolder;
namespace fs = std::filesystem;

namespace {

class SharedObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the first getLocal, because a store's file path is taken from the
        // storage folder.
        Folders::set(Folders::Kind::Storage, dir.path());
        SharedObject::closeAll();
    }
    void TearDown() override {
        // Done while dir still exists, so no store stays open for a folder that is gone, and the
        // next test starts with none.
        SharedObject::closeAll();
        Folders::reset();
    }
    fs::path storeFile(const std::string& name) { return dir / "shared_objects" / (name + ".json"); }
    size_t filesIn(const fs::path& folder) {
        size_t n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }
    ScopedTempFolder dir;
};

}  // namespace

TEST_F(SharedObjectTest, StoresSurviveAReopen) {
    auto so = SharedObject::getLocal("BRISOLA_VERSION_CACHE");
    EXPECT_EQ(so->file(), storeFile("BRISOLA_VERSION_CACHE"));
    EXPECT_FALSE(so->has("version"));
    // A missing key reads as undefined, not null, since null is a value that can be stored.
    EXPECT_TRUE(so->get("version").isUndefined());
    so->set("version", "5.2.1");
    EXPECT_EQ(SharedObject::getLocal("BRISOLA_VERSION_CACHE"), so);  // one object per name
    EXPECT_FALSE(fs::exists(so->file()));                             // nothing written before flush
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(dir.read("shared_objects/BRISOLA_VERSION_CACHE.json"), R"({"version":"5.2.1"})");

    SharedObject::closeAll();
    auto again = SharedObject::getLocal("BRISOLA_VERSION_CACHE");
    // so is still held here, so its address cannot be reused and the inequality proves that a
    // second object was made.
    EXPECT_NE(again, so);
    EXPECT_EQ(again->get("version"), Value("5.2.1"));
}

TEST_F(SharedObjectTest, ValuesGoThroughJson) {
    auto so = SharedObject::getLocal("BRISOLA_STYLE_CACHE");
    so->set("retailerCSS", "Retailer{styleName:Retailer;color:#fff;}");
    so->set("count", 3);
    so->set("ratio", 0.5);
    so->set("flag", true);
    so->set("none", nullptr);
    so->set("list", Value::array({1, "two", Value::object({{"k", "v"}})}));
    // An undefined value has no form in JSON, so the key is gone after the reload, while the null
    // above survives.
    so->set("gone", Value());
    // JSON has no date type either: the value is written as text and comes back as a string, not
    // as a date.
    so->set("when", Value::date(0));
    so->data().set("viaData", "yes");  // data() is the store itself
    ASSERT_TRUE(so->flush());
    SharedObject::closeAll();
    auto back = SharedObject::getLocal("BRISOLA_STYLE_CACHE");
    EXPECT_EQ(back->get("retailerCSS"), Value("Retailer{styleName:Retailer;color:#fff;}"));
    EXPECT_EQ(back->get("count"), Value(3));
    EXPECT_EQ(back->get("ratio"), Value(0.5));
    EXPECT_EQ(back->get("flag"), Value(true));
    EXPECT_TRUE(back->get("none").isNull());
    EXPECT_EQ(back->get("list"), Value::array({1, "two", Value::object({{"k", "v"}})}));
    EXPECT_FALSE(back->has("gone"));
    EXPECT_EQ(back->get("when"), Value("1970-01-01T00:00:00.000Z"));
    EXPECT_EQ(back->get("viaData"), Value("yes"));
    EXPECT_EQ(back->data().keys().front(), "retailerCSS");  // order kept
}

TEST_F(SharedObjectTest, BadFilesGiveAnEmptyStoreAndALoggedError) {
    // An empty file and broken syntax are bad, but so is valid JSON such as 42, null or [1,2],
    // because a store has to be an object at the top level.
    const std::string bad[] = {"", "{", "[1,2]", "\"text\"", "null", "42", "{\"a\":1,}", "\xff\xfe\x00garbage"};
    for (const auto& content : bad) {
        // Without this, getLocal would return the store left open by the previous round and not
        // read the new content.
        SharedObject::closeAll();
        dir.write("shared_objects/BAD.json", content);
        CapturedDiagnostics diag;
        auto so = SharedObject::getLocal("BAD");
        EXPECT_EQ(so->size(), 0u) << content;
        EXPECT_EQ(diag.errors(), 1u) << content;
        EXPECT_TRUE(diag.anyContains("\"BAD\"")) << diag.all();
        // It works as a fresh store and overwrites the bad file.
        so->set("ok", 1);
        ASSERT_TRUE(so->flush());
        EXPECT_EQ(dir.read("shared_objects/BAD.json"), R"({"ok":1})");
    }
    // A folder in the file's place: unreadable, logged, empty; flushing fails cleanly.
    SharedObject::closeAll();
    fs::create_directories(storeFile("DIR"));
    CapturedDiagnostics diag;
    auto so = SharedObject::getLocal("DIR");
    EXPECT_EQ(so->size(), 0u);
    so->set("x", 1);
    EXPECT_FALSE(so->flush());
    // One error from opening the store and one from the flush.
    EXPECT_EQ(diag.errors(), 2u) << diag.all();
}

TEST_F(SharedObjectTest, AFailedFlushLeavesTheOldFileWhole) {
    auto so = SharedObject::getLocal("BRISOLA_MOBILE_SPLASH_STYLE_CACHE");
    so->set("logoImage", "/old/logo.png");
    ASSERT_TRUE(so->flush());
    // With 10000 characters the new content is far beyond the limit of 100 bytes set below, so the
    // flush fails while writing.
    so->set("logoImage", std::string(10000, 'n'));
    bool ok;
    {
        test_support::ScopedFileSizeLimit limit(100);
        CapturedDiagnostics diag;
        ok = so->flush();
        EXPECT_EQ(diag.errors(), 1u);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(dir.read("shared_objects/BRISOLA_MOBILE_SPLASH_STYLE_CACHE.json"), R"({"logoImage":"/old/logo.png"})");
    EXPECT_EQ(filesIn(dir / "shared_objects"), 1u);  // no temporary file left behind
}

TEST_F(SharedObjectTest, ClearEmptiesAndDeletesTheFile) {
    auto so = SharedObject::getLocal("BRISOLA_STYLE_CACHE");
    so->set("css", "a{}");
    ASSERT_TRUE(so->flush());
    // clear deletes the file at once, without waiting for a flush.
    so->clear();
    EXPECT_EQ(so->size(), 0u);
    EXPECT_FALSE(fs::exists(so->file()));
    // Flushing an emptied store is no error, and the reopened store must be empty as well.
    ASSERT_TRUE(so->flush());
    SharedObject::closeAll();
    EXPECT_EQ(SharedObject::getLocal("BRISOLA_STYLE_CACHE")->size(), 0u);
}

TEST_F(SharedObjectTest, NamesCannotLeaveTheStoreFolder) {
    // A name becomes a file name, so one that is empty, starts with a dot or holds a slash,
    // backslash, space or semicolon is refused with an exception rather than altered. Dots further
    // in, dashes and underscores are fine.
    for (const char* name : {"", "../escape", "a/b", ".hidden", "with space", "x\\y", "semi;colon"})
        EXPECT_THROW(SharedObject::getLocal(name), std::invalid_argument) << name;
    EXPECT_NO_THROW(SharedObject::getLocal("ok.name-1_A"));
    // Explicit folders are stores of their own.
    ScopedTempFolder other;
    // The same name in another folder is another store. Its file lies directly in the given
    // folder, with no shared_objects level in between.
    auto elsewhere = SharedObject::open("BRISOLA_VERSION_CACHE", other.path());
    EXPECT_NE(elsewhere, SharedObject::getLocal("BRISOLA_VERSION_CACHE"));
    EXPECT_EQ(elsewhere->file(), other / "BRISOLA_VERSION_CACHE.json");
}
