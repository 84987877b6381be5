// Renders every toolkit layout of both devices to PNG under the build
// folder, apart from the screens' pictures (review/layouts/phone,
// review/layouts/tablet: layout pictures, each a layout alone on a white
// page with sample texts), so that a person can look at them, and compares
// a few with the golden pictures under tests/data/review.
#include <gtest/gtest.h>


#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "support/ReviewPicture.h"
#include "mobile/ui/AppInflaterTest.h"
#include "mobile/ui/review/ReviewDevices.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "support/PictureDifference.h"
#include "ui/view/TextView.h"

namespace mobile::ui {
namespace {

namespace fs = std::filesystem;

using review_test::Device;
using review_test::PHONE;
using review_test::TABLET;

// A view's id as words: "titleView" reads "Title view".
std::string asWords(const std::string& id) {
    std::string words;
    for (char c : id) {
        if (std::isupper(static_cast<unsigned char>(c)) && !words.empty()) {
            words += ' ';
            words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            words += words.empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
    }
    return words;
}

// Sample text in every empty text view (its id in words, so the picture
// shows which is which), as a screen would fill them.
void fillTexts(::ui::view::View& view) {
    if (auto* text = dynamic_cast<::ui::view::TextView*>(&view)) {
        if (text->text().empty()) text->setText(view.name.empty() ? "Text" : asWords(view.name));
        return;
    }
    if (auto* container = dynamic_cast<::ui::view::ViewContainer*>(&view))
        for (unsigned i = 0; i < container->numChildren(); ++i) fillTexts(*container->getViewAt(i));
}

// The white buttons of the coloured bars, drawn on the bar's colour (the
// retailer's main colour of the shipped style).
bool sitsOnTheBar(const std::string& key) {
    static const std::set<std::string> keys = {"IconButtonHeader", "NavBar", "NavButtonCart", "TGCancelButton",
                                               "TGCloseButton"};
    return keys.count(key) > 0;
}

// The layouts that draw nothing alone on a page: rows, lists and grids their
// screens fill, marks that show only in a state (pressed, ticked, in
// progress) or in a colour or picture their screen sets, and tabs whose
// marks their menus draw. Their screens' pictures show them; any other
// layout that draws nothing is a fault the writer refuses.
bool drawsNothingAlone(const std::string& key) {
    static const std::set<std::string> keys = {
        // filled by their screens
        "AdditionalObjSelection", "AddressBook", "ControlGridList", "Dialogue", "ControlList", "DateInputView", "Dock", "DockRow",
        "FailedTransferView", "ImageGrid", "ImageGridLandscape", "LanguagesList", "LogisticsSelection", "NativeAssets",
        "OrdersList", "PageEditor", "PageEditorLandscape", "PageEditorPortrait", "PageIndicator", "PaymentSelection",
        "PricesTable", "SelectionGrid", "SideMenu", "SlideShowView", "SocialAccountsContent",
        // marks of a state or of a colour set by their screen
        "ColorView", "ItemPressedIndicator", "NativeTickBox", "ProgressBar", "TapAndHoldIndicator", "TickBox",
        // buttons and tabs whose picture or marks their screen sets
        "IconButton", "IconTab", "NavButton", "TabMenu", "ToolTab", "ToolTabVertical"};
    return keys.count(key) > 0;
}

// The layouts that make whole screens rather than parts of one.
bool fillsTheScreen(const std::string& key) {
    return key == "NavigableScreen" || key == "Dialogue" || key == "FormContent" || key == "ProgressDialogue";
}

class ToolkitReviewTest : public test::AppInflaterTest {
protected:
    void open(const Device& device) { AppInflaterTest::open(device.inches, device.small, device.large); }

    // The layout on a white page of the screen's size, rendered.
    platform::BitmapDataPtr render(const std::string& key) {
        auto page = std::make_shared<::ui::view::ViewContainer>(
            std::make_shared<::ui::layout::Layout>(::ui::layout::Layout::FILL_AVAILABLE,
                                                   ::ui::layout::Layout::FILL_AVAILABLE),
            pageStyle(sitsOnTheBar(key) ? 0x10986A : 0xFFFFFF));
        auto view = inflater->inflateResource(key);
        fillTexts(*view);
        if (!fillsTheScreen(key) && view->layoutParams()->margin == ::ui::layout::Layout::NO_MARGIN) {
            auto holder = std::make_shared<::ui::view::ViewContainer>(std::make_shared<::ui::layout::Layout>(), nullptr);
            holder->layoutParams()->margin = ::ui::geom::makeBounds(-100, -100, -100, -100);
            holder->addView(view);
            page->addView(holder);
        } else {
            page->addView(view);
        }
        engine().addContentViewAt(page);
        frames(3);
        auto picture = stage->snapshot();
        page->removeFromParent();
        page->dispose();
        return picture;
    }
    static ::ui::style::StylePtr pageStyle(uint32_t colour) {
        auto style = std::make_shared<::ui::style::Style>();
        style->backgroundColor = colour;
        return style;
    }
    static fs::path reviewFolder(const Device& device) { return fs::current_path() / "review" / "layouts" / device.name; }

    void renderAll(const Device& device) {
        open(device);
        fs::create_directories(reviewFolder(device));
        int made = 0;
        for (const auto& [key, file] : layouts->keys()) {
            SCOPED_TRACE(key);
            // These hold rows of the UI module and the settings module (option
            // and switch rows set by their attributes), which these
            // toolkit-only classes lack; the settings screens', the phone's
            // account menu's and the uploads menus' own tests render them (the
            // edition's too). The layout items of the designers'
            // tab menu name their drawing styles by attributes of their own
            // class; the page-editing review renders them.
            if (key == "SettingsContent" || (key == "AccountContent" && std::string(device.name) == "phone") || key == "DataUpdateContent" ||
                key == "UploadsSettingsContent" || key == "UploadsContent" || key == "TGUploadsContent" || key.starts_with("PageLayoutView") ||
                key.starts_with("PageLayoutGroupView"))
                continue;
            platform::BitmapDataPtr picture;
            ASSERT_NO_THROW(picture = render(key));
            ASSERT_TRUE(picture);
            if (drawsNothingAlone(key) && test_support::review_detail::isBlank(*picture)) continue;
            test_support::writeReviewPicture(*picture, reviewFolder(device) / (key + ".png"));
            ++made;
        }
        EXPECT_GE(made, 35);
    }

    void compareWithGolden(const Device& device, const std::string& key) {
        SCOPED_TRACE(key);
        auto picture = render(key);
        fs::path golden = fs::path(BRISOLA_TEST_DATA) / "review" / device.name / (key + ".png");
        auto expected = platform::ImageCodec::decodeFile(golden.string());
        ASSERT_TRUE(expected.bitmap) << golden << ": " << expected.error;
        EXPECT_LT(test_support::differingShare(*picture, *expected.bitmap), 0.01) << "compare " << golden << " with "
                                                                   << reviewFolder(device) / (key + ".png");
    }

};

TEST_F(ToolkitReviewTest, PhoneLayouts) { renderAll(PHONE); }
TEST_F(ToolkitReviewTest, TabletLayouts) { renderAll(TABLET); }

// The title rows of the phone's portrait picture and background panels sit
// inside the same side inset on the left as on the right, not flush against
// the screen's left edge.
TEST_F(ToolkitReviewTest, PortraitPanelTitlesKeepEqualSideInsets) {
    open(PHONE);
    // On phones their plain keys answer with the portrait layouts.
    for (const char* key : {"PictureControl", "BackgroundControl"}) {
        SCOPED_TRACE(key);
        auto view = inflater->inflateResource(key);
        auto* panel = dynamic_cast<::ui::view::ViewContainer*>(view.get());
        ASSERT_TRUE(panel);
        ASSERT_GT(panel->numChildren(), 0u);
        const auto& padding = *panel->getViewAt(0)->layoutParams()->padding;
        EXPECT_GT(padding.left, 0);
        EXPECT_EQ(padding.left, padding.right);
        EXPECT_GT(padding.top, 0);
        EXPECT_EQ(padding.bottom, 0);
        view->dispose();
    }
}

TEST_F(ToolkitReviewTest, PhoneGoldens) {
    open(PHONE);
    for (const char* key : {"NavigableScreen", "AlertContent", "ListErrorView", "CheckBox"}) compareWithGolden(PHONE, key);
}

TEST_F(ToolkitReviewTest, TabletGoldens) {
    open(TABLET);
    for (const char* key : {"NavigableScreen", "OptionView", "TextButton"}) compareWithGolden(TABLET, key);
}

}  // namespace
}  // namespace mobile::ui
