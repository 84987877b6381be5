/*
 * Pins down the text format of Properties in both directions: how parse splits text into keys and
 * values, and how toText and save write entries so that parsing gives them back. Lines that make
 * no entry are logged and skipped, while a set holding something the format cannot carry is not
 * saved at all and the old file stays. CapturedDiagnostics collects the logged errors, so the
 * tests can count them and check that no content leaks into them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/io/Properties.h"
#include "support/CapturedDiagnostics.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using test_support::CapturedDiagnostics;
using test_support::ScopedTempFolder;

TEST(Properties, ReadsKeysValuesAndSeparators) {
    // The texts are C++ literals, so "one\\ntwo" is a backslash and an n in the file, which parse
    // turns into a line break. A backslash at a line's end joins the next line without its
    // indentation: "a", "b" and "c" give "abc", while the space kept before the backslash gives
    // "first second".
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"a=b", "a", "b"},
        {"  a  =   b c  ", "a", "b c"},
        {"a:b", "a", "b"},
        {"a\tb", "a", "b"},
        {"a = b=c:d", "a", "b=c:d"},      // only the first separator counts
        {"a:=b", "a", "=b"},
        {"a=", "a", ""},                  // empty value is present
        {"a'=b=c", "a=b", "c"},           // quoted separator belongs to the key
        {"a':b'\tc:d", "a:b\tc", "d"},
        {"upgrade_uri_ios=itms\\://x", "upgrade_uri_ios", "itms\\://x"},  // other backslashes stay
        {"text=one\\ntwo", "text", "one\ntwo"},
        {"long=first \\\n    second", "long", "first second"},
        {"long=a\\\n  b\\\r\n  c", "long", "abc"},
        {"\xEF\xBB\xBF" "bom=1", "bom", "1"},
    };
    for (auto& c : cases) {
        // A new capture for each case, so the count below belongs to this text alone.
        CapturedDiagnostics diag;
        auto p = Properties::parse(c.text);
        EXPECT_EQ(p.size(), 1u) << c.text;
        EXPECT_EQ(p.get(c.key), std::optional<std::string>(c.value)) << c.text;
        EXPECT_EQ(diag.errors(), 0u) << c.text;
    }
}

TEST(Properties, SkipsCommentsAndBlankLinesAndLaterKeysWin) {
    // The entries end in CR LF, a lone CR and a lone LF. Each has to count as a line end, with no
    // CR left in a value.
    auto p = Properties::parse(
        "# comment\n"
        "! also a comment\n"
        "\n"
        "   \t  \n"
        "  # indented comment\n"
        "mixpanel_supported=true\r\n"
        "mixpanel_token = abc\r"
        "mixpanel_supported=false\n");
    // Three entries but two keys: the repeated one takes the later value, "false", and keeps its
    // first place.
    EXPECT_EQ(p.size(), 2u);
    EXPECT_EQ(p.get("mixpanel_supported", "x"), "false");
    EXPECT_EQ(p.get("mixpanel_token", "x"), "abc");
    EXPECT_FALSE(p.has("# comment"));
    EXPECT_EQ(p.get("missing", "fallback"), "fallback");
    EXPECT_EQ(p.get("missing"), std::nullopt);
    // Order of first appearance is kept.
    EXPECT_EQ(p.entries()[0].first, "mixpanel_supported");
}

TEST(Properties, MalformedLinesAreLoggedAndSkipped) {
    CapturedDiagnostics diag;
    auto p = Properties::parse("good=1\nno separator here\n=value without key\n  : also empty\nlast=2\n",
                               "brisola_mobile.properties");
    EXPECT_EQ(p.size(), 2u);
    EXPECT_EQ(p.get("good", ""), "1");
    EXPECT_EQ(p.get("last", ""), "2");
    ASSERT_EQ(diag.errors(), 3u) << diag.all();
    EXPECT_TRUE(diag.anyContains("brisola_mobile.properties, line 2")) << diag.all();
    EXPECT_TRUE(diag.anyContains("line 3")) << diag.all();
    // The content of a bad line (it may hold a secret) is never logged.
    EXPECT_FALSE(diag.anyContains("separator here")) << diag.all();
}

TEST(Properties, WrittenTextReadsBack) {
    Properties p;
    p.set("app_mode", "mode_byod_kiosk");
    p.set("language_id", "-1");
    p.set("empty", "");
    p.set("multi", "line one\nline two");
    p.set("odd:key=x", "v");
    p.set("#hash", "h");
    p.set("app_mode", "mode_standard");  // replaces in place
    // Only the first three entries are compared as text, as they need no escaping. The line break,
    // the separators in a key and the leading # are covered by the round trip below.
    EXPECT_EQ(p.toText().rfind("app_mode=mode_standard\nlanguage_id=-1\nempty=\n", 0), 0u) << p.toText();
    auto back = Properties::parse(p.toText());
    EXPECT_EQ(back.entries(), p.entries());
    EXPECT_TRUE(p.remove("empty"));
    EXPECT_FALSE(p.remove("empty"));
    // Six different keys were set, app_mode twice, and one was removed.
    EXPECT_EQ(p.size(), 5u);
}

// What the format cannot carry is refused by the writer, never lost on the
// way back; what it can carry (a key starting with a byte-order mark, even on
// the first line) is encoded.
TEST(Properties, WriterRefusesWhatWouldNotReadBack) {
    struct Case {
        std::string key, value;
        bool writable;
    };
    // Each refused entry would come back changed: blanks at the edges are trimmed, a final
    // backslash swallows the line end, a backslash before n reads as a line break, and a CR ends
    // the line. An empty key and a line break in a key are refused too. The refused values contain
    // "val9", so the loop can look for it in the log.
    const Case cases[] = {
        {"\xEF\xBB\xBFkey", "v", true}, {"k", "v", true},     {"k", "a b", true},   {"k", "a\nb", true},
        {"k", "val9 ", false},          {"k", "val9\t", false}, {"k", " val9", false}, {"k", "val9\\", false},
        {"k", "val9\\nb", false},      {"k", "val9\rb", false}, {"", "val9", false},  {"k\nl", "val9", false},
    };
    ScopedTempFolder dir;
    for (const auto& c : cases) {
        Properties p;
        // Puts the tested entry in second place, which is the number the error message has to
        // name.
        p.set("first", "1");
        p.set(c.key, c.value);
        EXPECT_EQ(!p.unwritable().has_value(), c.writable) << c.key << "=" << c.value;
        CapturedDiagnostics diag;
        const auto file = dir / "case.properties";
        // Written anew in each round, so a refused save can be seen to have left it as it was.
        dir.write("case.properties", "old=1\n");
        EXPECT_EQ(p.save(file), c.writable) << c.key << "=" << c.value;
        if (c.writable) {
            auto back = Properties::load(file);
            EXPECT_EQ(back.entries(), p.entries()) << c.key << "=" << c.value;
        } else {
            EXPECT_EQ(dir.read("case.properties"), "old=1\n");
            EXPECT_TRUE(diag.anyContains("entry 2 would not read back the same")) << diag.all();
            EXPECT_FALSE(diag.anyContains("val9")) << diag.all();
        }
    }
}

TEST(Properties, KeyWithAByteOrderMarkSurvivesOnTheFirstLine) {
    Properties p;
    // parse drops a byte-order mark at the start of the text, so a key that begins with one would
    // lose it on the first line if it were written plainly.
    p.set("\xEF\xBB\xBFkey", "v");
    p.set("other", "w");
    EXPECT_EQ(Properties::parse(p.toText()).entries(), p.entries()) << p.toText();
}

TEST(Properties, LookupsFollowSetsAndRemovals) {
    Properties p;
    for (int i = 0; i < 5; ++i) p.set("k" + std::to_string(i), std::to_string(i));
    EXPECT_TRUE(p.remove("k1"));
    p.set("k3", "three");
    p.set("k1", "again");
    // k3 is changed where it stands, but k1 was removed first and so returns at the end.
    const std::vector<Properties::Entry> expected = {
        {"k0", "0"}, {"k2", "2"}, {"k3", "three"}, {"k4", "4"}, {"k1", "again"}};
    EXPECT_EQ(p.entries(), expected);
    // Removing k1 moved the entries behind it one place forward, so each key is looked up again to
    // show that it still leads to its own value.
    for (const auto& [k, v] : expected) EXPECT_EQ(p.get(k), v) << k;
    p.clear();
    EXPECT_FALSE(p.has("k0"));
    p.set("k0", "x");
    EXPECT_EQ(p.entries(), (std::vector<Properties::Entry>{{"k0", "x"}}));
}

TEST(Properties, LoadAndSaveFiles) {
    ScopedTempFolder dir;
    {
        CapturedDiagnostics diag;
        EXPECT_TRUE(Properties::load(dir / "missing.properties").empty());
        EXPECT_EQ(diag.errors(), 0u);  // a missing file is no error
    }
    Properties p;
    p.set("user_group_id", "42");
    // The folder "sub" does not exist yet; save creates it.
    ASSERT_TRUE(p.save(dir / "sub" / "dynamic.properties"));
    EXPECT_EQ(dir.read("sub/dynamic.properties"), "user_group_id=42\n");
    EXPECT_EQ(Properties::load(dir / "sub" / "dynamic.properties").get("user_group_id", ""), "42");
    // A folder where the file should be: logged error, empty set / false.
    CapturedDiagnostics diag;
    EXPECT_TRUE(Properties::load(dir / "sub").empty());
    EXPECT_FALSE(p.save(dir / "sub"));
    // One error from the load and one from the save.
    EXPECT_EQ(diag.errors(), 2u) << diag.all();
}
