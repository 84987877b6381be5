// The review pictures' writer refuses what is no customer's screen: a blank
// picture, a text key or an unfilled parameter among the drawn texts, and a
// stand-in screen; and writes a screen of words.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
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

// What a designer draws into its own displays is no view: a cover's inside
// lays the text field of its text straight on its page, so a key there shows
// in no text view; the writer reads the stage's text fields too.
TEST_F(ReviewPictureWriter, RefusesATextKeyADesignerDrawsOutsideTheViews) {
    page("Photo book");
    auto inside = std::make_shared<platform::Sprite>();
    auto field = std::make_shared<platform::TextField>();
    field->setText("insideCoverText");
    field->setY(40);
    inside->addChild(field);
    engine().appRoot()->addChild(inside);
    frames(2);
    std::string failures;
    EXPECT_FALSE(write(failures));
    EXPECT_NE(failures.find("the text key \"insideCoverText\" shows"), std::string::npos) << failures;
    // Hidden, it shows nothing and is no fault.
    inside->setVisible(false);
    failures.clear();
    EXPECT_TRUE(write(failures));
    EXPECT_EQ(failures, "");
}

// A picture another process drew (a walk's window) is judged by the texts
// the test names as shown.
TEST_F(ReviewPictureWriter, JudgesAPictureDrawnElsewhereByTheTextsNamedAsShown) {
    page("Photo prints");
    const auto picture = stage->snapshot();
    const fs::path file = folder.path() / "elsewhere.png";
    ::testing::TestPartResultArray results;
    bool words = false, key = false;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        words = test_support::writeReviewPicture(*picture, file, {"Photo prints", "Wall decor"});
        key = test_support::writeReviewPicture(*picture, folder.path() / "key.png", {"Photo prints", "eventsSource"});
    }
    EXPECT_TRUE(words);
    EXPECT_FALSE(key);
    ASSERT_EQ(results.size(), 1) << "one fault, the key";
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("the text key \"eventsSource\" shows"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(folder.path() / "key.png"));
}

}  // namespace
