#include "common/util/io/FileUtil.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "platform/core/FrameLoop.h"
#include "platform/io/Folders.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedTempFolder.h"

using common::util::io::FileUtil;
namespace fs = std::filesystem;

namespace {

class FileUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        hadApp = platform::Folders::isSet(platform::Folders::Kind::Application);
        if (hadApp) oldApp = platform::Folders::application();
        fs::create_directories(tmp / "app");
        FileUtil::setApplicationDirectory(tmp / "app");
    }
    void TearDown() override {
        drain();
        if (hadApp) platform::Folders::set(platform::Folders::Kind::Application, oldApp);
        else platform::Folders::reset();
    }
    static void drain() {
        for (int i = 0; i < 10 && FileUtil::pendingOperations() > 0; ++i) platform::FrameLoop::main().turn(false);
        EXPECT_EQ(FileUtil::pendingOperations(), 0u);
    }

    test_support::ScopedTempFolder tmp{"fileutil"};
    bool hadApp = false;
    fs::path oldApp;
};

TEST_F(FileUtilTest, SynchronousReadsAndWrites) {
    fs::path file = tmp / "deep/sub/a.txt";
    EXPECT_TRUE(FileUtil::writeUTFBytes(file, "héllo"));  // parents are created
    EXPECT_EQ(FileUtil::readUTFBytes(file), "héllo");
    EXPECT_TRUE(FileUtil::writeUTFBytes(file, std::nullopt));  // none writes an empty file
    EXPECT_EQ(FileUtil::readUTFBytes(file), "");
    EXPECT_TRUE(fs::exists(file));

    EXPECT_EQ(FileUtil::readUTFBytes(tmp / "missing"), "");
    EXPECT_EQ(FileUtil::readUTFBytes(tmp / "missing", "dflt"), "dflt");
    EXPECT_EQ(FileUtil::readUTFBytes(tmp / "missing", std::nullopt), std::nullopt);  // missing vs empty
    EXPECT_EQ(FileUtil::readUTFBytes(tmp.path(), "dir"), "dir");
    EXPECT_EQ(FileUtil::readUTFBytes(fs::path(), "none"), "none");

    tmp.write("bom.txt", "\xEF\xBB\xBF{}");
    EXPECT_EQ(FileUtil::readUTFBytes(tmp / "bom.txt"), "{}");
}

TEST_F(FileUtilTest, AFailedWriteLeavesTheOldContent) {
    fs::path folder = tmp / "folder";
    fs::create_directories(folder / "inner");
    EXPECT_FALSE(FileUtil::writeUTFBytes(folder, "x"));  // a folder: fails, nothing deleted
    EXPECT_TRUE(fs::exists(folder / "inner"));

    fs::path file = tmp / "keep.txt";
    ASSERT_TRUE(FileUtil::writeUTFBytes(file, "old content"));
    // Make the folder read-only so the temporary file cannot be created.
    fs::permissions(tmp.path(), fs::perms::owner_write, fs::perm_options::remove);
    bool wrote = FileUtil::writeUTFBytes(file, "new", true);
    fs::permissions(tmp.path(), fs::perms::owner_write, fs::perm_options::add);
    if (::geteuid() != 0) {  // root ignores permissions
        EXPECT_FALSE(wrote);
        EXPECT_EQ(tmp.read("keep.txt"), "old content");
        for (auto& e : fs::directory_iterator(tmp.path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
    EXPECT_FALSE(FileUtil::writeUTFBytes(fs::path(), "x"));

    // Also as root: a file-size limit makes the write itself fail. The write
    // fails and the old content stays whole.
    fs::path limited = tmp / "limited.txt";
    { std::ofstream(limited) << "previous"; }
    std::optional<bool> done;
    bool syncWrote;
    {
        test_support::ScopedFileSizeLimit limit(8);
        FileUtil::writeUTFBytes(limited, "a replacement longer than eight bytes", true, [&](bool ok) { done = ok; });
        drain();
        syncWrote = FileUtil::writeUTFBytes(limited, "a replacement longer than eight bytes");
    }
    EXPECT_EQ(done, false);
    EXPECT_FALSE(syncWrote);
    EXPECT_EQ(FileUtil::readUTFBytes(limited), "previous");
}

TEST_F(FileUtilTest, AsynchronousOperationsCompleteOnTheLoop) {
    fs::path file = tmp / "async.txt";
    std::optional<bool> written;
    EXPECT_TRUE(FileUtil::writeUTFBytes(file, "data", true, [&](bool ok) { written = ok; }));
    EXPECT_FALSE(written.has_value());
    drain();
    EXPECT_EQ(written, true);

    std::optional<std::optional<std::string>> read;
    EXPECT_EQ(FileUtil::readUTFBytes(file, "d", [&](std::optional<std::string> s) { read = s; }), std::nullopt);
    EXPECT_FALSE(read.has_value());
    drain();
    EXPECT_EQ(read, std::optional<std::string>("data"));

    // A missing file calls back with the default before the call returns.
    read.reset();
    FileUtil::readUTFBytes(tmp / "nope", "dflt", [&](std::optional<std::string> s) { read = s; });
    EXPECT_EQ(read, std::optional<std::string>("dflt"));

    // A folder as target fails at once.
    written.reset();
    EXPECT_FALSE(FileUtil::writeUTFBytes(tmp.path(), "x", true, [&](bool ok) { written = ok; }));
    EXPECT_EQ(written, false);
}

TEST_F(FileUtilTest, Deletion) {
    struct Case {
        const char* name;
        bool async;
    } cases[] = {{"sync", false}, {"async", true}};
    for (const auto& c : cases) {
        fs::path dir = tmp / "d" / c.name;
        tmp.write(fs::path("d") / c.name / "x/y.txt", "1");
        tmp.write(fs::path("d") / c.name / "z.txt", "2");
        std::optional<bool> done;
        EXPECT_TRUE(FileUtil::deleteFile(dir, c.async, [&](bool ok) { done = ok; })) << c.name;
        drain();
        EXPECT_EQ(done, true) << c.name;
        EXPECT_FALSE(fs::exists(dir)) << c.name;
    }
    std::optional<bool> done;
    EXPECT_TRUE(FileUtil::deleteFile(tmp / "never-existed", true, [&](bool ok) { done = ok; }));
    EXPECT_EQ(done, true);  // at once
    done.reset();
    EXPECT_FALSE(FileUtil::deleteFile(fs::path(), false, [&](bool ok) { done = ok; }));
    EXPECT_EQ(done, false);
}

TEST_F(FileUtilTest, TheApplicationFolderIsOnlyRead) {
    fs::path installed = tmp.write("app/locale/default.json", "{}");
    auto native = FileUtil::urlToNativePath("app:/locale/default.json");
    ASSERT_TRUE(native);
    EXPECT_EQ(*native, installed.lexically_normal());
    EXPECT_EQ(FileUtil::readUTFBytes(*native), "{}");
    std::optional<bool> done;
    EXPECT_FALSE(FileUtil::deleteFile(*native, true, [&](bool ok) { done = ok; }));
    EXPECT_EQ(done, false);
    EXPECT_TRUE(fs::exists(installed));
    EXPECT_FALSE(FileUtil::writeUTFBytes(*native, "changed"));
    EXPECT_EQ(tmp.read("app/locale/default.json"), "{}");
    // An app: URL cannot lead out of the folder.
    EXPECT_EQ(FileUtil::urlToNativePath("app:/../outside.txt"), std::nullopt);
    EXPECT_EQ(FileUtil::urlToNativePath("app:/a/../../../etc/passwd"), std::nullopt);
}

TEST_F(FileUtilTest, UrlsAndPaths) {
    tmp.write("app/style/x y.css", "a");
    EXPECT_TRUE(FileUtil::fileAtUrlExists("app:/style/x%20y.css"));
    EXPECT_TRUE(FileUtil::fileAtUrlExists("app:style/x y.css"));
    EXPECT_FALSE(FileUtil::fileAtUrlExists("app:/style/none.css"));
    EXPECT_FALSE(FileUtil::fileAtUrlExists(""));
    EXPECT_FALSE(FileUtil::fileAtUrlExists("http://example.com/a"));
    EXPECT_EQ(FileUtil::urlToNativePath(""), std::nullopt);
    EXPECT_EQ(FileUtil::urlToNativePath("https://x/y"), std::nullopt);

    std::string resolved = FileUtil::resolveUrl("app:/style/x y.css");
    EXPECT_EQ(resolved.rfind("file://", 0), 0u);
    EXPECT_EQ(FileUtil::urlToNativePath(resolved), (tmp / "app/style/x y.css").lexically_normal());
    EXPECT_EQ(FileUtil::resolveUrl("https://x/y"), "https://x/y");
    EXPECT_EQ(FileUtil::resolveUrl(""), "");

    EXPECT_EQ(FileUtil::nativePathToUrl("/tmp/a b#c"), "file:///tmp/a%20b%23c");
    EXPECT_EQ(FileUtil::urlToNativePath("file:///tmp/a%20b%23c"), fs::path("/tmp/a b#c"));
    EXPECT_EQ(FileUtil::nativePathToUrl("relative/path"), std::nullopt);
    EXPECT_EQ(FileUtil::nativePathToUrl(""), std::nullopt);
    EXPECT_TRUE(FileUtil::fileAtNativePathExists(tmp.path()));
    EXPECT_FALSE(FileUtil::fileAtNativePathExists(""));
}

TEST(FileUtilNamesTest, NamesAndExtensions) {
    struct Case {
        const char* path;
        const char* name;
        const char* bare;
        const char* ext;
    } cases[] = {
        {"https://h/a/photo.final.jpg?size=1&x=y.png", "photo.final.jpg", "photo.final", "jpg"},
        {"https://h/a/b.png#frag.x", "b.png", "b", "png"},
        {"C:\\Users\\me\\pic.jpeg", "pic.jpeg", "pic", "jpeg"},
        {"/var/cache.d/file", "file", "file", ""},  // only a folder has a dot
        {"noext", "noext", "noext", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtil::fileNameFromPath(c.path), c.name) << c.path;
        EXPECT_EQ(FileUtil::fileNameFromPath(c.path, false), c.bare) << c.path;
        EXPECT_EQ(FileUtil::extensionFromPath(c.path), c.ext) << c.path;
    }
}

}  // namespace
