// The review pictures' writer refuses what is no customer's screen: a blank
// picture, a text key or an unfilled parameter among the drawn texts, and a
// stand-in screen; and writes a screen of words.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ReviewPicture.h"
#include "support/ScopedTempFolder.h"
#include "ui/UITestSupport.h"
#include "ui/layout/Layout.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace {

namespace fs = std::filesystem;
using ::ui::layout::Layout;

class ReviewPictureWriter : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        startEngine(200, 120);
    }
    // A page with one line of `text` on it (hidden when `shown` is false), drawn.
    void page(const std::string& text, bool shown = true, const std::string& name = "") {
        auto style = std::make_shared<::ui::style::Style>();
        style->backgroundColor = 0xFFFFFF;
        auto holder = std::make_shared<::ui::view::ViewContainer>(
            std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE), style);
        holder->name = name;
        auto line = std::make_shared<::ui::view::TextView>(std::make_shared<Layout>(Layout::FILL_AVAILABLE, 30), nullptr);
        line->setText(text);
        line->setVisible(shown);
        holder->addView(line);
        engine().addContentViewAt(holder);
        frames(3);
    }
    // Whether the writer wrote the stage's picture, and the failures it reported.
    bool write(std::string& failures) {
        const fs::path file = folder.path() / "picture.png";
        bool written = false;
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            written = test_support::writeReviewPicture(*stage->snapshot(), file);
        }
        for (int i = 0; i < results.size(); ++i) failures += std::string(results.GetTestPartResult(i).message()) + "\n";
        EXPECT_EQ(written, fs::exists(file)) << "written means on disk, refused means no file";
        return written;
    }
    test_support::ScopedTempFolder folder;
};

TEST_F(ReviewPictureWriter, WritesAScreenOfWords) {
    page("Loading page 3 of 5");
    std::string failures;
    EXPECT_TRUE(write(failures));
    EXPECT_EQ(failures, "");
}

TEST_F(ReviewPictureWriter, RefusesWhatIsNoCustomersScreen) {
    const struct {
        const char* text;
        const char* name;
        const char* failure;
    } table[] = {
        {"cartScreen", "", "the text key \"cartScreen\" shows"},            // a key of the shipped texts
        {"savedTitle", "", "the text key \"savedTitle\" shows"},            // a key a test made up
        {"Loading page 3 of {2}", "", "\"Loading page 3 of {2}\" holds an unfilled parameter"},
        {"Order %n", "", "\"Order %n\" holds an unfilled parameter"},
        {"Place order", test_support::STAND_IN_SCREEN, "a stand-in screen shows, not the application's"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        engine().resetForTesting();
        startEngine(200, 120);
        page(row.text, true, row.name);
        std::string failures;
        EXPECT_FALSE(write(failures));
        EXPECT_NE(failures.find(row.failure), std::string::npos) << failures;
    }
}

TEST_F(ReviewPictureWriter, RefusesABlankPictureAndLooksOnlyAtTextsThatShow) {
    page("savedTitle", false);  // a hidden key draws nothing: the page is white all over
    std::string failures;
    EXPECT_FALSE(write(failures));
    EXPECT_NE(failures.find("would be blank"), std::string::npos) << failures;
    EXPECT_EQ(failures.find("savedTitle"), std::string::npos) << failures;
}

}  // namespace
