/*
 * Runs FileCollectorImpl against real PNG files in a temporary folder and checks what it tells its
 * delegate. A test builds a list of files, hands it to collectFiles with a recording delegate and,
 * where loads were started, turns the main frame loop by hand so that they can end. Decoding on a
 * worker is off while a test runs, which keeps the loads on the loop being turned. How often the
 * delegate is told matters as much as what it is told.
 */
#include "project_designer/utils/loading/FileCollectorImpl.h"

#include <gtest/gtest.h>

#include "platform/display/ImageCodec.h"
#include "platform/display/Loader.h"
#include "project_designer/factories/DesignerTestSupport.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace designer_test;
using project_designer::utils::loading::CollectableFile;
using project_designer::utils::loading::CollectableFileList;
using project_designer::utils::loading::CollectableFileListPtr;
using project_designer::utils::loading::FileCollectorDelegate;
using project_designer::utils::loading::FileCollectorImpl;

// What a delegate was told, once.
struct Told : FileCollectorDelegate {
    void fileCollectionComplete(const CollectableFileListPtr& files) override {
        // Both outcomes share one counter, so a count of 1 also proves that the other outcome was
        // not reported.
        ++times;
        completed = files;
    }
    void fileCollectionFailed(const std::string& message, const CollectableFileListPtr& files) override {
        ++times;
        failure = message;
        failed = files;
    }
    int times = 0;
    // The pointers are kept as given, which lets a test check for the very list it passed in. They
    // stay null until the matching call comes.
    CollectableFileListPtr completed, failed;
    std::string failure;
};

class FileCollectorImplTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        // The switch is static and outlives the fixture, so TearDown has to set it back for the
        // tests that follow.
        platform::Loader::setDecodeOnWorker(false);
        told = std::make_shared<Told>();
    }
    void TearDown() override {
        platform::Loader::setDecodeOnWorker(true);
        DesignerTest::TearDown();
    }
    std::string png(const std::string& name, int w = 4, int h = 3) {
        auto path = (folder / name).string();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(platform::ImageCodec::writePNG(*pixels(w, h), path));
        return path;
    }
    CollectableFileListPtr list(const std::vector<std::string>& urls) {
        auto files = std::make_shared<CollectableFileList>();
        // Addresses are taken as they are, so a test can also list a missing file or an empty
        // address.
        for (const auto& u : urls) files->push_back(std::make_shared<CollectableFile>(u));
        return files;
    }
    void turns(int n = 5) {
        for (int i = 0; i < n; ++i) platform::FrameLoop::main().turn(false);
    }

    test_support::ScopedTempFolder folder{"designer-collector"};
    std::shared_ptr<Told> told;
    std::shared_ptr<FileCollectorImpl> collector = std::make_shared<FileCollectorImpl>();
};

TEST_F(FileCollectorImplTest, AnEmptyListIsCompleteAtOnceWithThatSameList) {
    auto files = list({});
    collector->collectFiles(files, told);
    // No turn of the loop was needed: the report comes from inside collectFiles.
    EXPECT_EQ(told->times, 1);
    EXPECT_EQ(told->completed, files);
}

TEST_F(FileCollectorImplTest, ThreePicturesCompleteOnceAfterTheLastWithSmoothedBitmapsInOrder) {
    auto files = list({png("a.png", 4, 3), png("b.png", 5, 3), png("c.png", 6, 3)});
    collector->collectFiles(files, told);
    EXPECT_EQ(told->times, 0) << "loads end in later turns";
    turns();
    ASSERT_EQ(told->times, 1);
    ASSERT_EQ(told->completed, files);
    for (int i = 0; i < 3; ++i) {
        auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>((*files)[i]->collectedData);
        ASSERT_TRUE(bitmap) << i;
        EXPECT_TRUE(bitmap->smoothing());
        // The widths 4, 5 and 6 tell the pictures apart, so a result stored at the wrong index
        // would show here.
        EXPECT_EQ(bitmap->bitmapData()->width(), 4 + i);
    }
}

TEST_F(FileCollectorImplTest, OneFailureStopsTheOthersAndNoFileKeepsItsData) {
    auto files = list({png("a.png"), (folder / "missing.png").string(), png("c.png")});
    collector->collectFiles(files, told);
    turns();
    ASSERT_EQ(told->times, 1);
    EXPECT_EQ(told->failed, files);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(told->failure.rfind("[FileCollectorImpl] errorHandler()", 0), 0u) << told->failure;
    for (const auto& f : *files) EXPECT_FALSE(f->collectedData);
}

TEST_F(FileCollectorImplTest, AFileWithoutAnAddressFailsAtOnceAndClosesTheLoadsStartedBefore) {
    // The empty address comes last, so the loads of the first two files are already under way when
    // it is reached.
    auto files = list({png("a.png"), png("b.png"), ""});
    collector->collectFiles(files, told);
    ASSERT_EQ(told->times, 1);
    EXPECT_EQ(told->failure, "[FileCollectorImpl] loadFiles() Incorrect file url.");
    for (const auto& f : *files) EXPECT_FALSE(f->collectedData);
    turns();
    EXPECT_EQ(told->times, 1) << "the closed loads report nothing";
}

TEST_F(FileCollectorImplTest, ACorruptPictureFails) {
    // The PNG signature is followed by plain text, so the file exists and can be read but holds no
    // picture.
    auto bad = folder.write("bad.png", "\x89PNG\r\n\x1a\n not really");
    collector->collectFiles(list({bad.string()}), told);
    turns();
    ASSERT_EQ(told->times, 1);
    EXPECT_EQ(told->failure.rfind("[FileCollectorImpl] errorHandler()", 0), 0u) << told->failure;
}

TEST_F(FileCollectorImplTest, DisposeDuringACollectionStopsEveryLoadAndTellsNothing) {
    auto files = list({png("a.png"), png("b.png")});
    collector->collectFiles(files, told);
    // No turn has run yet, so both loads are still open at this point.
    collector->dispose();
    turns();
    EXPECT_EQ(told->times, 0);
    for (const auto& f : *files) EXPECT_FALSE(f->collectedData);
}

TEST_F(FileCollectorImplTest, ADelegateThatIsGoneHearsNothing) {
    collector->collectFiles(list({png("a.png")}), told);
    // Drops the fixture's reference while the load is open. The test passes if the turns that
    // follow do not touch a dead delegate.
    told.reset();
    turns();
    SUCCEED();
}

}  // namespace
