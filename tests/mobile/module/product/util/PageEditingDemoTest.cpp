// A test page editor over a card page with the real media provider against
// the demo backend: a layout, both shuffles, a background, a photo edit, a
// design template downloaded from the backend and a text edit, with review pictures under
// build/review/{phone,tablet}/page-editing/demo-*.png.
#include <gtest/gtest.h>

#include "support/ReviewPicture.h"
#include "demo/BackendProcess.h"
#include "layout/util/RandomSource.h"
#include "mobile/module/product/util/PageEditingFixture.h"
#include "mobile/module/product/view/controls/EditControlMobile.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/display/Loader.h"
#include "platform/net/HttpClient.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/filters/ImageFilterVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "project_designer/views/controls/EditControlPresenter.h"
#include "project_designer/views/containers/holders/SVGTextHolder.h"
#include "support/TurnUntil.h"
#include "ui/WaitForPictures.h"
#include "ui/animation/UIAnimation.h"

namespace {

using namespace page_editing_test;
using mobile::model::transient::Background;
using mobile::model::transient::DesignTemplate;

class PageEditingDemo : public PageEditingTest {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }
    void SetUp() override {
        PageEditingTest::SetUp();
        // The client is given the backend's certificate authority before the first request goes
        // out.
        http.setCaFile(backend_->authorityFile());
        // The locations come from the resolver that the base SetUp has just made over the
        // temporary folder, so the cache writes there. Keys are used unchanged.
        cache = std::make_shared<mobile::util::FileCacheUtil>(mobile::util::FileCacheUtil::Locations::of(*resolver),
                                                              [](const std::string& key) { return key; });
        bool ready = false;
        cache->init([&] { ready = true; });
        // The cache reports readiness through a callback, so the loop is turned until it has come;
        // the provider below is built on an initialised cache.
        ASSERT_TRUE(test_support::turnUntil(platform::FrameLoop::main(), http, [&] { return ready; }));
        provider = std::make_shared<mobile::service::media::ImageMasterImpl>(resolver, http, nullptr, cache);
        injector.mapValue<mobile::ui::ImageMaster>(provider);
    }
    void TearDown() override {
        // The editor goes first, since its views and manager use the provider, then the provider
        // and last the cache it reads from. The base closes once more, which does nothing on an
        // editor already closed.
        close();
        provider.reset();
        cache->dispose();
        PageEditingTest::TearDown();
    }
    // The card's front with two photos, of the card's own proportions.
    std::shared_ptr<PageVO> cardFront() { return pageOf({1, 2}, 148 * 2, 210 * 2); }
    std::shared_ptr<DesignTemplate> balloons() const {
        auto t = std::make_shared<DesignTemplate>();
        t->templateId = "card-balloons";
        t->name = "Balloons";
        t->supplierId = "demo";
        t->width = 148;
        t->height = 210;
        // Three more on each side than the design itself: 148 + 2 x 3 = 154, and 210 + 2 x 3 = 216
        // for the height.
        t->extendedWidth = 154;
        t->extendedHeight = 216;
        t->setTemplateUrl(backend_->url("/quenlowPHP/templates/card-balloons.svg?v=1"));
        return t;
    }
    void shoot(const std::string& device, const std::string& name) {
        // Lets layout settle and pictures be asked for before the wait below looks for ones still
        // loading.
        frames(6);
        ui_test::waitForPictures(engine().root(), [this] { frames(1); });
        auto picture = stage->snapshot();
        ASSERT_TRUE(picture);
        const auto folder = std::filesystem::current_path() / "review" / device / "page-editing";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / (name + ".png"));
    }
    void run(const review_test::Device& device) {
        openDevice(device);
        SetUpProvider();
        // Opening a device keeps these records, and the checks below count from zero: without
        // clearing, the second device would find two DESIGN_SELECTED events.
        events.clear();
        backgrounds.clear();
        product("Q", 3);
        // 296 x 420 is twice 148 x 210, the same size cardFront gives its page.
        std::vector<::layout::pageLayout::IPageLayoutPtr> twos{columns(91, 2, 296, 420), columns(92, 2, 296, 420),
                                                               columns(93, 2, 296, 420)};
        edit.organisers = {std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(2, twos)};
        openEditor(cardFront());
        // A layout.
        choose(::ui::view::AdapterItem(twos[0]));
        ASSERT_EQ(photosOnPage(), (std::vector<int>{1, 2})) << "the page's photos carried over";
        // Both shuffles.
        ::layout::util::ScopedRandomSource draws([] { return 0.0; });
        edit.tabs->randomPageLayoutClicked().emit(edit.tabs->layoutGroups().front());
        EXPECT_NE(manager->currentLayout(), twos[0]);
        // The button's own signal is emitted, as a tap would do it. With two photos and these
        // draws they change places: 1, 2 becomes 2, 1.
        edit.screen->shufflePictureButton->clicked()->emit(edit.screen->shufflePictureButton.get());
        frames(4);
        EXPECT_EQ(photosOnPage(), (std::vector<int>{2, 1}));
        // A background.
        choose(::ui::view::AdapterItem(std::make_shared<Background>("0xf2e6d9")));
        EXPECT_EQ(backgrounds, (std::vector<std::string>{"0xf2e6d9"}));
        shoot(device.name, "demo-after-shuffles");
        // A photo edit: sepia on the first photo through the photo editor.
        std::shared_ptr<project_designer::views::containers::holders::BorderHolder> photo;
        // Takes the first holder that is a photo frame; other kinds of element on the page are
        // passed over.
        for (const auto& h : edit.page->pageContainer()->holders())
            if (auto b = std::dynamic_pointer_cast<project_designer::views::containers::holders::BorderHolder>(h);
                b && !photo)
                photo = b;
        ASSERT_TRUE(photo);
        auto photoEditor = designFactory->createEditorPresenter();
        int photoEdits = 0;
        // The callback counts finished edits; it is expected once, after the submit button.
        photoEditor->editHolder(photo, [&] { ++photoEdits; });
        auto control =
            std::dynamic_pointer_cast<mobile::module::product::view::controls::EditControlMobile>(photoEditor->editControl());
        ASSERT_TRUE(control);
        // Two frames go by first, so that an animation just set off has begun before the question
        // is asked. Then it steps until nothing animates and the preview, if there is one, has
        // finished fitting.
        auto calm = [&] {
            frames(2);
            return test_support::stepUntil(
                [&] {
                    return !::ui::animation::UIAnimation::isAnimating() &&
                           !(control->preview() && control->preview()->fitting());
                },
                [this] { frames(1); });
        };
        // The editor takes up its holder over several frames; the effects are chosen once it is
        // ready.
        ASSERT_TRUE(test_support::stepUntil([&] { return control->holderReady(); }, [this] { frames(1); }));
        control->selectTab("effects");
        ASSERT_TRUE(calm());
        auto& effects = *control->effectsControl()->effectsMenu;
        effects.setSelection("sepia");
        // The selection is set in code, so the signal a tap would raise is emitted by hand.
        effects.selectionChanged().emit(&effects);
        ASSERT_TRUE(calm());
        shoot(device.name, "demo-photo-editor");
        control->editor()->submitButton->clicked()->emit(control->editor()->submitButton.get());
        ASSERT_TRUE(calm());
        EXPECT_EQ(photoEdits, 1);
        EXPECT_TRUE(photo->hasFilter<project_designer::views::containers::filters::ImageFilterVO>());
        photoEditor->cleanUp();
        // A design template from the backend.
        choose(::ui::view::AdapterItem(balloons()));
        // Ends on failure as well as success. A failed download first shows an alert whose key
        // contains "Error", such as loadingDesignTemplateError, and its event follows once the
        // customer cancels; watching the alert stops the wait early and lets the check below print
        // it.
        ASSERT_TRUE(test_support::turnUntil(platform::FrameLoop::main(), http, [&] {
            return manager->currentTemplate() || count("DESIGN_FAILED_TO_LOAD") > 0 ||
                   (!alerts->shown.empty() && alerts->shown.back().find("Error") != std::string::npos);
        }));
        ASSERT_TRUE(manager->currentTemplate()) << (alerts->shown.empty() ? "" : alerts->shown.back());
        EXPECT_TRUE(edit.page->pageData()->isUsingTemplate());
        EXPECT_EQ(count("DESIGN_SELECTED"), 1);
        frames(10);
        // A text edit of the template's first editable text.
        std::shared_ptr<project_designer::views::containers::holders::SVGTextHolder> text;
        // Finds the first text the template allows to be edited. A template without one skips the
        // edit and still gets its picture.
        for (const auto& holder : edit.page->pageContainer()->holders())
            if (auto t = std::dynamic_pointer_cast<project_designer::views::containers::holders::SVGTextHolder>(holder);
                t && t->textVO() && t->textVO()->isEditable() && !text)
                text = t;
        if (text) {
            const int before = edit.modifications;
            // The text is changed directly on its data, bypassing any text editor, so redrawing
            // and reporting the change are done by hand.
            text->textVO()->text = "For Anna";
            text->draw();
            edit.pageModified();
            EXPECT_GT(edit.modifications, before);
        }
        shoot(device.name, "demo-with-design");
        close();
    }
    void SetUpProvider() {
        // Built anew for each device because prepare has made a new resolver; the client and the
        // cache are those of SetUp.
        provider = std::make_shared<mobile::service::media::ImageMasterImpl>(resolver, http, nullptr, cache);
        injector.mapValue<mobile::ui::ImageMaster>(provider);
    }

    // Declared before the cache and the provider, so it is destroyed after both.
    platform::HttpClient http{platform::FrameLoop::main()};
    std::shared_ptr<mobile::util::FileCacheUtil> cache;
    std::shared_ptr<mobile::service::media::ImageMasterImpl> provider;
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

TEST_F(PageEditingDemo, ACardPageTakesALayoutShufflesABackgroundAndADownloadedDesign) {
    // A failed ASSERT inside run returns from run alone, so the tablet is still tried after a
    // phone that failed; openDevice closes whatever editor was left open.
    run(review_test::PHONE);
    run(review_test::TABLET);
}

}  // namespace
