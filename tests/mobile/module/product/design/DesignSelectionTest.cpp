/*
 * Drives the template selection screen and its preview overlay on a phone and a tablet, with the
 * catalogue, the downloads and, for the selection tests, the alerts replaced by fakes. The
 * template source answers at once from a fixed list. Choosing or previewing a template starts a
 * download that stays open until the test sends progress, success or failure through its notifier.
 * Outcomes are then read from ScreenFlow::continued, the failed list, the recorded alerts or the
 * view itself. The fakes have to be mapped before a screen is opened.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/SVGParserResult.h"
#include "mobile/module/product/design/DesignPreviewController.h"
#include "mobile/module/product/design/DesignSelectionController.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/ui/view/ListAdapter.h"
#include "ui/view/AdapterView.h"

namespace mobile::module::product {
namespace {

using model::transient::DesignTemplate;
using model::transient::DesignTemplateCategory;
using model::transient::DesignTemplateCategoryPtr;
using model::transient::DesignTemplatePtr;
using mobile::ui::FileDownloadEvent;
using mobile::ui::FileDownloadNotifier;
using test::CatalogueScreens;
using test::ScreenFlow;

// The single rect is what the parser turns into the one holder expected after a successful choice.
constexpr const char* CARD_SVG =
    "<svg xmlns='http://www.w3.org/2000/svg' width='148' height='210'>"
    "<rect id='photo' x='10' y='10' width='128' height='120'/></svg>";
// Well-formed but without any element, so it is refused with "No holders", unlike broken markup,
// which is refused with "Parse error".
constexpr const char* EMPTY_SVG = "<svg xmlns='http://www.w3.org/2000/svg' width='148' height='210'/>";

// Pictures as the catalogue's, and the design files: every download waits
// for the test to end it.
class DesignFiles : public test::CataloguePictures {
public:
    // Kept in the order they were started and never removed, so a retry shows up as a second
    // element. end() and progress() act on the last one.
    std::vector<std::shared_ptr<FileDownloadNotifier>> downloads;
    std::vector<std::shared_ptr<FileDownloadNotifier>> cancelled;

    // Only records the request; no file is written until end(). An empty address gives null and
    // leaves no record.
    std::shared_ptr<FileDownloadNotifier> downloadRemoteAsset(const std::string& url, const std::filesystem::path& file,
                                                              bool, bool progress) override {
        if (url.empty()) return nullptr;
        downloads.push_back(std::make_shared<FileDownloadNotifier>(url, file, progress));
        return downloads.back();
    }
    // Notes the withdrawal and sends no event, so a test can check exactly which download was
    // given up.
    void cancelQueued(const std::shared_ptr<FileDownloadNotifier>& notifier) override { cancelled.push_back(notifier); }
    ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageUrl& object, int, int) override {
        // Templates and categories get different colours so that they can be told apart in the
        // written pictures. Until composeWithTemplates has set pictureOfColour there is no source
        // at all.
        const bool category = dynamic_cast<const DesignTemplateCategory*>(&object) != nullptr;
        return pictureOfColour ? std::make_shared<::ui::view::ImageSource>(pictureOfColour(category ? 0xFFF5B041 : 0xFF7FB3D5).string())
                               : nullptr;
    }
    // Ends the newest download: with `content` written into its file, or failed.
    void end(const std::optional<std::string>& content) {
        ASSERT_FALSE(downloads.empty());
        auto n = downloads.back();
        if (content) {
            std::filesystem::create_directories(n->localFile.parent_path());
            // The temporary stream is closed at the end of this statement, so the whole file is on
            // disk before the event below makes a listener read it.
            std::ofstream(n->localFile, std::ios::binary) << *content;
        }
        // The reason given here, "HTTP status 404", is the text the tests later expect in the
        // screen's failure report.
        n->dispatchEvent(std::make_shared<FileDownloadEvent>(
            content ? FileDownloadEvent::FILE_DOWNLOADED : FileDownloadEvent::FILE_DOWNLOAD_FAILED, n->remoteUrl,
            n->localFile.string(), content ? std::nullopt : std::optional<std::string>("HTTP status 404")));
    }
    // Needs a download that has already been started, because it takes the last one without
    // checking. 50 of 100 should show as 0.5 on the bar.
    void progress(int64_t done, int64_t total) {
        auto n = downloads.back();
        n->dispatchEvent(std::make_shared<FileDownloadEvent>(FileDownloadEvent::FILE_DOWNLOAD_PROGRESS, n->remoteUrl,
                                                             n->localFile.string(), std::nullopt, done, total));
    }
};

// The product's templates as the flow's source delivers them.
class Templates : public ::mobile::controller::navDef::DesignTemplateList {
public:
    std::vector<DesignTemplateCategory::Child> list;
    void setPrintArea(std::optional<PrintArea>) override {}
    void synchronize() override {}
    std::optional<std::string> loadingLocale() const override { return std::string("loadingProductDesigns"); }
    // Calls back before returning, with the whole list and no error, so no load is ever left open
    // for cancel() to stop.
    bool load(const mobile::ui::LoadCallback& done) override {
        (*done)(mobile::ui::DataList::of<DesignTemplateCategory::Child>(list), std::nullopt);
        return false;
    }
    void cancel(const mobile::ui::LoadCallback&) override {}
};

// The extended size equals the plain size, so the template has no extra margin. The query at the
// end of the address must survive up to the download request, which a test compares in full.
DesignTemplatePtr design(const std::string& id, const std::string& name, int w = 148, int h = 210) {
    auto t = std::make_shared<DesignTemplate>();
    t->templateId = id;
    t->name = name;
    t->width = t->extendedWidth = w;
    t->height = t->extendedHeight = h;
    t->setTemplateUrl("https://127.0.0.1/templates/" + id + ".svg?v=1");
    return t;
}

DesignTemplateCategoryPtr category(int id, const std::string& name, std::vector<DesignTemplateCategory::Child> children) {
    auto c = std::make_shared<DesignTemplateCategory>();
    c->categoryId = id;
    c->name = name;
    c->thumbnailUrl = "https://127.0.0.1/images/c" + std::to_string(id) + ".png";
    c->setChildren(std::move(children));
    return c;
}

// Walks the tree depth first in child order, so the cells come out in the order the views are
// held. A hidden view is skipped with everything beneath it, and the walk doesn't go inside a cell
// it has found.
void cellsUnder(const ::ui::view::ViewPtr& view, std::vector<std::shared_ptr<DesignSelectionView>>& found) {
    if (!view || !view->visible()) return;
    if (auto cell = std::dynamic_pointer_cast<DesignSelectionView>(view)) return found.push_back(cell);
    if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
        for (unsigned i = 0; i < container->numChildren(); ++i) cellsUnder(container->getViewAt(i), found);
}

class DesignScreens : public CatalogueScreens {
protected:
    // Call after the base SetUp and before openTop(), since the screen gets the picture service
    // and the template source from the injector. The same DesignFiles object serves as the base
    // fixture's pictures and as the injected ImageMaster, so both sides see the same downloads.
    void composeWithTemplates(const ui::test::Device& device) {
        composeFor(device);
        files->pictureOfColour = [this](uint32_t argb) {
            char name[16];
            // Eight hex digits after the "c" make nine characters and the terminator, which fits
            // the buffer and gives each colour its own name.
            std::snprintf(name, sizeof name, "c%08x", argb);
            return picture(name, argb, 148, 210);
        };
        pictures = files;
        injector->mapValue<mobile::ui::ImageMaster>(files);
        // Tests rely on this order: position 0 is the Birthday category and position 2 the Flowers
        // template. Balloons lies two levels down, so only a search brings it into the top-level
        // grid.
        source->list = {category(61, "Birthday", {category(63, "Kids", {balloons}), confetti, cake}),
                        category(62, "Thank you", {thanks}), flowers};
        injector->mapValue<::mobile::controller::navDef::DesignTemplateList>(source);
    }
    std::shared_ptr<DesignSelectionController> openTop() {
        // The signals are connected before initWithCategory, because the source answers within the
        // load and a later connection could miss the first announcement. A null category opens the
        // top level.
        auto screen = open<DesignSelectionController>("DesignSelectionController", [this](DesignSelectionController& s) {
            announced = s.designsAvailable().connect([this] { ++announcements; });
            failures = s.designLoadFailed().connect([this](DesignTemplatePtr t, std::string reason) {
                failed.push_back(t->name + ": " + reason);
            });
            s.initWithCategory(nullptr);
        });
        loadPictures();
        return screen;
    }
    // Categories are put in square brackets, so a mix-up between a category and a template of the
    // same name would show in the comparison.
    static std::vector<std::string> shownNames(DesignSelectionController& screen) {
        std::vector<std::string> names;
        for (const auto& item : *screen.designsAdapter()->items()) {
            if (auto c = item.as<DesignTemplateCategory>()) names.push_back("[" + c->name + "]");
            else if (auto t = item.as<DesignTemplate>()) names.push_back(t->name);
        }
        return names;
    }
    // Searches the view of the topmost controller anew on each call, so the result follows
    // whatever the grid shows at that moment.
    std::vector<std::shared_ptr<DesignSelectionView>> cells() {
        std::vector<std::shared_ptr<DesignSelectionView>> found;
        cellsUnder(manager->topController()->view(), found);
        return found;
    }

    std::shared_ptr<DesignFiles> files = std::make_shared<DesignFiles>();
    std::shared_ptr<Templates> source = std::make_shared<Templates>();
    DesignTemplatePtr balloons = design("card-balloons", "Balloons"), confetti = design("card-confetti", "Confetti"),
                      thanks = design("card-thanks", "Thanks"), cake = design("card-cake", "Birthday cake"),
                      flowers = design("card-flowers", "Flowers");
    platform::ScopedConnection announced, failures;
    int announcements = 0;
    std::vector<std::string> failed;
};

class DesignSelectionTest : public DesignScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    void SetUp() override {
        DesignScreens::SetUp();
        composeWithTemplates(GetParam());
        // Mapped after the composition, so the screen gets the recorder in place of the
        // composition's own alert service. Each alert becomes a line of text, and answer() presses
        // one of its buttons.
        injector->mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
    }
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
};

TEST_P(DesignSelectionTest, TheTopLevelShowsItsListInOrderAndTheSearchListsTemplatesOnly) {
    auto screen = openTop();
    ASSERT_TRUE(screen && screen->designs());
    EXPECT_EQ(announcements, 1);
    using Names = std::vector<std::string>;
    EXPECT_EQ(shownNames(*screen), (Names{"[Birthday]", "[Thank you]", "Flowers"}));
    auto shown = cells();
    ASSERT_EQ(shown.size(), 3u);
    // Categories show their title, templates their zoom button instead.
    EXPECT_TRUE(shown[0]->titlePanel->visible());
    EXPECT_FALSE(shown[0]->previewButton->visible());
    EXPECT_FALSE(shown[2]->titlePanel->visible());
    EXPECT_TRUE(shown[2]->previewButton->visible());
    EXPECT_EQ(shown[2]->previewButton->data.as<DesignTemplate>(), flowers);
    writeCatalogueReview("templates");
    // Birthday cake matches through its own name as well as its category and so comes first.
    // Balloons and Confetti match only through the category and keep their tree order. No category
    // is listed, though one bears the searched word.
    screen->search("birthday");
    EXPECT_EQ(shownNames(*screen), (Names{"Birthday cake", "Balloons", "Confetti"}));
    loadPictures();
    writeCatalogueReview("templates-search");
    screen->search("");
    EXPECT_EQ(shownNames(*screen), (Names{"[Birthday]", "[Thank you]", "Flowers"}));
}

TEST_P(DesignSelectionTest, ASavedSearchAndScrollComeBack) {
    auto screen = openTop();
    ASSERT_TRUE(screen);
    screen->content()->searchInput->textInput->setText("thank");
    screen->search("thank");
    auto state = screen->encodeViewState();
    ASSERT_TRUE(state.isObject());
    EXPECT_EQ(state.get(DesignSelectionController::SEARCH_QUERY).asText(), "thank");
    // Clearing the search first proves that the result below comes from the restored state and not
    // from the search still in force.
    screen->search("");
    screen->restoreViewState(state);
    EXPECT_EQ(shownNames(*screen), std::vector<std::string>{"Thanks"});
}

// A tap on a category passes that very object on without any download. Starting from scratch also
// continues the flow, but with an empty item, and that is how the next step can tell the two
// apart.
TEST_P(DesignSelectionTest, TappingACategoryContinuesWithItAndStartFromScratchWithNone) {
    auto screen = openTop();
    ASSERT_TRUE(screen);
    auto shown = cells();
    ASSERT_FALSE(shown.empty());
    tap(shown[0]->selectionButton);
    ASSERT_EQ(ScreenFlow::continued.size(), 1u);
    EXPECT_EQ(ScreenFlow::continued[0].as<DesignTemplateCategory>(), std::get<DesignTemplateCategoryPtr>(source->list[0]));
    press(screen->view(), "Start from scratch");
    ASSERT_EQ(ScreenFlow::continued.size(), 2u);
    EXPECT_TRUE(ScreenFlow::continued[1].isNone());
}

TEST_P(DesignSelectionTest, AChosenTemplateIsDownloadedAndParsedBeforeTheFlowContinues) {
    auto screen = openTop();
    ASSERT_TRUE(screen);
    // Position 2 is Flowers, the only template at the top level. Until its download ends, the
    // waiting alert stays up and the flow must not continue.
    tap(cells()[2]->selectionButton);
    ASSERT_EQ(files->downloads.size(), 1u);
    EXPECT_EQ(files->downloads[0]->remoteUrl, "https://127.0.0.1/templates/card-flowers.svg?v=1");
    EXPECT_EQ(alerts->shown.back(), "wait loadingDesignTemplate");
    EXPECT_TRUE(ScreenFlow::continued.empty());
    // The event is handled within this call, so the alert, the parsing and the flow can be checked
    // straight afterwards without waiting.
    files->end(CARD_SVG);
    EXPECT_EQ(alerts->shown.back(), "clearWait");
    ASSERT_EQ(ScreenFlow::continued.size(), 1u);
    auto result = ScreenFlow::continued[0].as<model::transient::SVGParserResult>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->designTemplate, flowers);
    EXPECT_EQ(result->holders.size(), 1u);
}

// Two downloads fail but only one failure is reported: the first is answered with a retry, which
// asks for the same address again, and only the cancel after the second one emits the signal. The
// grid keeps all three items, as a failed download says nothing against the template.
TEST_P(DesignSelectionTest, AFailedDownloadIsRetriedOnAskingAndCancelReportsItOnce) {
    auto screen = openTop();
    ASSERT_TRUE(screen);
    screen->choose(::ui::view::AdapterItem(cake));
    files->end(std::nullopt);
    EXPECT_EQ(alerts->shown.back(), "information|loadingDesignTemplateError|genericCancel|genericRetry");
    alerts->answer("genericRetry");
    ASSERT_EQ(files->downloads.size(), 2u);
    EXPECT_EQ(files->downloads[1]->remoteUrl, files->downloads[0]->remoteUrl);
    files->end(std::nullopt);
    alerts->answer("genericCancel");
    EXPECT_EQ(failed, std::vector<std::string>{"Birthday cake: HTTP status 404"});
    EXPECT_TRUE(ScreenFlow::continued.empty());
    EXPECT_EQ(shownNames(*screen).size(), 3u);
}

TEST_P(DesignSelectionTest, ATemplateWithoutElementsLeavesTheGridAndAnotherCanBeChosen) {
    auto screen = openTop();
    ASSERT_TRUE(screen);
    screen->search("birthday");
    screen->choose(::ui::view::AdapterItem(cake));
    // The file arrives but can't be used, so the template leaves the search results, which shrink
    // from three to two. The alert offers only to close, without a retry.
    files->end(EMPTY_SVG);
    EXPECT_EQ(failed, std::vector<std::string>{"Birthday cake: No holders"});
    EXPECT_EQ(alerts->shown.back(), "information|readingDesignTemplateError|close");
    EXPECT_EQ(shownNames(*screen), (std::vector<std::string>{"Balloons", "Confetti"}));
    screen->choose(::ui::view::AdapterItem(confetti));
    // The rect is never closed, so this fails in the parser and not for want of holders. Balloons
    // is then chosen to show that two refusals don't block a later good choice.
    files->end("<svg><rect></svg>");
    EXPECT_EQ(failed.back(), "Confetti: Parse error");
    screen->choose(::ui::view::AdapterItem(balloons));
    files->end(CARD_SVG);
    EXPECT_EQ(ScreenFlow::continued.size(), 1u);
}

// Runs each test once per device and uses the device's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Devices, DesignSelectionTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

// The preview overlay over the screen, through the composition's own alert service.
class DesignPreviewTest : public DesignScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    void SetUp() override {
        DesignScreens::SetUp();
        composeWithTemplates(GetParam());
    }
    // Opens its own screen, so call it once per test. It returns null when the screen doesn't
    // open, which callers have to check. Settling and running frames comes before returning
    // because the tests go on to read the overlay's laid-out size.
    std::shared_ptr<DesignPreviewController> previewOf(const DesignTemplatePtr& t) {
        auto screen = openTop();
        if (!screen) return nullptr;
        auto shown = screen->preview(t);
        settle();
        frames(3);
        return shown;
    }
};

TEST_P(DesignPreviewTest, ThePictureOfTheSizeClassThatFitsLoadsWithProgressAndRetryAfterAFailure) {
    auto preview = previewOf(cake);
    ASSERT_TRUE(preview && preview->content());
    ASSERT_EQ(files->downloads.size(), 1u);
    auto& view = *preview->content();
    // Worked out from the size the preview really got, so the same check holds on the phone and on
    // the tablet.
    const std::string expected = cake->getImageUrl(view.preview->layoutWidth(), view.preview->layoutHeight());
    EXPECT_EQ(files->downloads[0]->remoteUrl, expected);
    EXPECT_TRUE(files->downloads[0]->trackProgress);
    EXPECT_EQ(files->downloads[0]->localFile, *preview->previewFile());
    EXPECT_TRUE(view.progressBar->visible());
    files->progress(50, 100);
    EXPECT_DOUBLE_EQ(view.progressBar->progress(), 0.5);
    files->end(std::nullopt);
    EXPECT_TRUE(view.errorPanel->visible());
    EXPECT_FALSE(view.progressBar->visible());
    writeCatalogueReview("template-preview-error");
    tap(view.retryButton);
    ASSERT_EQ(files->downloads.size(), 2u);
    // The retry writes to the same file as the failed attempt, and the bar starts again from 0
    // instead of keeping the earlier 0.5.
    EXPECT_EQ(files->downloads[1]->localFile, files->downloads[0]->localFile);
    EXPECT_TRUE(view.progressBar->visible());
    EXPECT_DOUBLE_EQ(view.progressBar->progress(), 0);
    EXPECT_FALSE(view.errorPanel->visible());
    // The preview has to decode a real picture, so a PNG is written and the event sent by hand;
    // end() would write a text of its own into the file.
    platform::BitmapData pixels(300, 420, false, 0xFF7FB3D5);
    std::filesystem::create_directories(files->downloads[1]->localFile.parent_path());
    ASSERT_TRUE(platform::ImageCodec::writePNG(pixels, files->downloads[1]->localFile.string()));
    auto n = files->downloads[1];
    n->dispatchEvent(std::make_shared<FileDownloadEvent>(FileDownloadEvent::FILE_DOWNLOADED, n->remoteUrl, n->localFile.string()));
    loadPictures();
    EXPECT_FALSE(view.errorPanel->visible());
    EXPECT_FALSE(view.preview->hasErrorContent());
    writeCatalogueReview("template-preview");
    press(preview->content(), "Close");
    // Having no alert at all and having one that no longer shows both count as closed.
    EXPECT_TRUE(!overlay->currentAlert() || !overlay->currentAlert()->isShowing());
}

// Closes with the back key while the download is still open. Exactly one withdrawal is expected,
// and it has to be for the download this preview started.
TEST_P(DesignPreviewTest, ClosingWhileThePictureLoadsWithdrawsTheDownload) {
    auto preview = previewOf(cake);
    ASSERT_TRUE(preview && preview->content());
    ASSERT_EQ(files->downloads.size(), 1u);
    auto download = files->downloads[0];
    backKey();
    settle();
    frames(3);
    ASSERT_EQ(files->cancelled.size(), 1u);
    EXPECT_EQ(files->cancelled[0], download);
    EXPECT_TRUE(!overlay->currentAlert() || !overlay->currentAlert()->isShowing());
}

// For a template of 1000 by 500, an area of 500 by 500 still takes the small picture and 600 by
// 600 the medium one, so the step between them lies in that range. It needs no screen and
// therefore runs once, not per device.
TEST(DesignPreviewSizes, TheSizeClassFollowsThePreviewArea) {
    auto t = design("wide", "Wide", 1000, 500);
    EXPECT_NE(t->getImageUrl(500, 500).find("/small/"), std::string::npos) << t->getImageUrl(500, 500);
    EXPECT_NE(t->getImageUrl(600, 600).find("/medium/"), std::string::npos) << t->getImageUrl(600, 600);
}

INSTANTIATE_TEST_SUITE_P(Devices, DesignPreviewTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
