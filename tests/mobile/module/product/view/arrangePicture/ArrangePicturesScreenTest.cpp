/*
 * Drives the screen on which photos are moved between pages, deleted and sorted, on a phone and on
 * a tablet. Each test builds page entries with pages(), opens the screen on them with openWith()
 * and acts through taps and alert answers. The screen changes the entries it was given in place,
 * so the tests read the result straight from them with ids(). The pageDesignChanged signal is
 * counted in `reported`, which shows whether the changes were handed over on saving. Since the
 * interface reacts with a delay, settle() has to run between an action and the check that depends
 * on it.
 */
#include <gtest/gtest.h>

#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/product/controller/designers/ArrangePictureEvents.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/module/product/view/arrangePicture/ArrangePictureListController.h"
#include "mobile/module/product/view/arrangePicture/ArrangePictureViews.h"
#include "mobile/module/product/view/arrangePicture/ArrangePicturesScreenController.h"
#include "mobile/module/product/view/help/HelpOverlays.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "project_designer/views/containers/BookPageVO.h"

namespace mobile::module::product {
namespace {

namespace c = project_designer::views::containers;
using test::CatalogueScreens;
using view::arrangePicture::ArrangePictureView;
using view::arrangePicture::ArrangePicturesScreenController;
using vo::PageHolderAlbumImage;
using vo::PageHolderAlbumImagePtr;
using vo::PageHolderList;

// Photos from the files the test writes.
class ArrangedPhotoFiles : public test::CataloguePictures {
public:
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image, int,
                                         int) override {
        // The requested size is ignored; the written file is used as it is.
        return image ? std::make_shared<::ui::view::ImageSource>(image->filePath) : nullptr;
    }
};

class ArrangePicturesTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    void SetUp() override {
        CatalogueScreens::SetUp();
        composeFor(GetParam());
        auto files = std::make_shared<ArrangedPhotoFiles>();
        pictures = files;
        // Mapped before any test opens a screen, so that the image master the screen is given is
        // the one reading the test's own files.
        injector->mapValue<mobile::ui::ImageMaster>(pictures);
        // A book item with at least one photo per page.
        auto entry = cart_test::product(7, {{1, 30.0}}, "F");
        // The same minimum that pages() gives its entries, so product and entries agree.
        entry->getProduct()->minImagesPerPage = 1;
        auto item = std::make_shared<model::transient::CartItem>(std::make_shared<cart_test::FakeTranslator>(), "book",
                                                                 "5.7.0", 0.0);
        item->addProduct(entry);
        get<model::ShoppingCart>()->setCurrentCartItem(item);
    }
    std::shared_ptr<service::local::MutablePropertyStore> store() {
        return injector->get<service::local::MutablePropertyStore>();
    }
    template <class T>
    std::shared_ptr<T> get() {
        return injector->get<T>();
    }
    // Colours repeat after six ids, so photos with neighbouring ids can be told apart on screen.
    // The file is 160 x 120, the same 4:3 shape as the stated 400 x 300.
    model::domain::AlbumImagePtr photo(int id) {
        static const uint32_t colours[] = {0xFFE57373, 0xFF64B5F6, 0xFF81C784, 0xFFFFD54F, 0xFFBA68C8, 0xFF4DB6AC};
        auto image = std::make_shared<model::domain::AlbumImage>();
        image->id = id;
        image->width = 400;
        image->height = 300;
        image->filePath = picture("photo" + std::to_string(id), colours[id % 6], 160, 120).string();
        return image;
    }
    // Pages labelled "Page 1".. holding the given numbers of photos (ids from 1).
    PageHolderList pages(const std::vector<int>& counts, int max = 4) {
        PageHolderList list;
        // Runs on across the pages: counts {2, 3} give ids 1, 2 on the first page and 3, 4, 5 on
        // the second.
        int id = 1;
        for (size_t p = 0; p < counts.size(); ++p) {
            auto page = std::make_shared<c::BookPageVO>(200, 200);
            page->setLabel("Page " + std::to_string(p + 1));
            // The entry's limits are at least 1 photo and at most `max`.
            auto entry = std::make_shared<PageHolderAlbumImage>(page, 1, max);
            for (int k = 0; k < counts[p]; ++k) entry->addAlbumImage(photo(id++));
            list.push_back(entry);
        }
        return list;
    }
    std::shared_ptr<ArrangePicturesScreenController> openWith(const PageHolderList& entries, bool helpSeen = true) {
        // With this property set the help counts as already seen and does not cover the rows a
        // test wants to tap.
        if (helpSeen) store()->setProperty("helpOverlay", "arrangePicturesScreen", "1");
        auto alerts = get<mobile::ui::dialogues::CommunicationProxy>();
        auto screen = alerts->showOverlayViewContoller<ArrangePicturesScreenController>(false);
        screen->init(entries);
        reported = 0;
        // Connected before the screen is shown, so no report is missed. The fixture holds the
        // connection, since a local one would end with this function.
        changed_ = screen->pageDesignChanged().connect([this](const PageHolderList&) { ++reported; });
        screen->show();
        settle();
        return screen;
    }
    // Ids in the order the photos have on the page, so a comparison covers both membership and
    // order.
    static std::vector<int> ids(const PageHolderAlbumImage& entry) {
        std::vector<int> out;
        for (const auto& p : entry.holdersAlbumImage()) out.push_back(p->albumImage()->id);
        return out;
    }
    // Selects a photo or, when another one is already selected, names the target of the move. A
    // failed ASSERT leaves only this helper and the calling test runs on, so later failures may
    // just follow from the first.
    void tapPicture(ArrangePicturesScreenController& screen, const vo::HolderAlbumImagePtr& picture) {
        settle();
        // Looked up on each tap, because an earlier move may have put the photo on another page.
        auto entry = vo::PageHolderAlbumImageUtil::findPageHolder(screen.listController()->entries(), picture);
        auto row = screen.listController()->findViewForPage(entry);
        ASSERT_TRUE(row) << "the row is on screen";
        auto view = row->viewOf(picture);
        ASSERT_TRUE(view && view->selectionButton) << "the picture is on screen";
        tap(view->selectionButton);
    }
    // Presses the caption on the alert on top.
    void answer(const std::string& caption) {
        // The proxy is cast to the overlay master because that type gives access to the alert on
        // top.
        auto overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(get<mobile::ui::dialogues::CommunicationProxy>());
        ASSERT_TRUE(overlays && overlays->currentAlert()) << "no alert to answer with " << caption;
        press(overlays->currentAlert(), caption);
    }
    int reported = 0;
    platform::ScopedConnection changed_;
};

TEST_P(ArrangePicturesTest, MovesToAnotherPageOrSwapsAtTheLimitsAndSavingReportsTheEntries) {
    // Ids 1, 2 and 3, 4, 5, with room for four on each page.
    auto entries = pages({2, 3});
    auto screen = openWith(entries);
    ASSERT_TRUE(screen && screen->content());
    loadPictures();
    // From a two-picture page onto a three-picture page: appended there.
    tapPicture(*screen, entries[0]->holdersAlbumImage()[0]);
    EXPECT_TRUE(screen->content()->moveImageInfo->visible());
    EXPECT_EQ(screen->listController()->selectedPicture(), entries[0]->holdersAlbumImage()[0]);
    loadPictures();
    writeCatalogueReview("arrange-pictures-selected", "designers");
    // Photo 1 goes to the end of the page, not to the place of the tapped photo 4.
    tapPicture(*screen, entries[1]->holdersAlbumImage()[1]);
    EXPECT_FALSE(screen->content()->moveImageInfo->visible());
    EXPECT_EQ(ids(*entries[0]), (std::vector<int>{2}));
    EXPECT_EQ(ids(*entries[1]), (std::vector<int>{3, 4, 5, 1}));
    // From the one-picture page (at its minimum): the two change places.
    tapPicture(*screen, entries[0]->holdersAlbumImage()[0]);
    // The second page now has four photos and is full, while the first has only photo 2 and may
    // not lose it. Photos 2 and 1 therefore trade places, each taking the other's position.
    tapPicture(*screen, entries[1]->holdersAlbumImage()[3]);
    EXPECT_EQ(ids(*entries[0]), (std::vector<int>{1}));
    EXPECT_EQ(ids(*entries[1]), (std::vector<int>{3, 4, 5, 2}));
    // Onto a full page from a page above its minimum: swapped as well.
    entries[0]->addAlbumImage(photo(9));
    // The photo was added to the entry directly, so the row has to be told before its new picture
    // can be tapped.
    screen->listController()->refreshPage(entries[0]);
    tapPicture(*screen, entries[0]->holdersAlbumImage()[1]);
    // The first page, with photos 1 and 9, could spare one, but the second is still full; 9 and 2
    // change places.
    tapPicture(*screen, entries[1]->holdersAlbumImage()[3]);
    EXPECT_EQ(ids(*entries[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(*entries[1]), (std::vector<int>{3, 4, 5, 9}));
    loadPictures();
    writeCatalogueReview("arrange-pictures", "designers");
    tap(screen->screen()->saveChangesButton);
    settle();
    // Three moves and one save make a single report.
    EXPECT_EQ(reported, 1);
}

TEST_P(ArrangePicturesTest, TappingTheSelectedPictureOnlyDeselectsAndSavingWithoutChangeReportsNothing) {
    auto entries = pages({2, 1});
    auto screen = openWith(entries);
    ASSERT_TRUE(screen);
    tapPicture(*screen, entries[0]->holdersAlbumImage()[0]);
    // The second tap on the same photo ends the selection instead of swapping the photo with
    // itself.
    tapPicture(*screen, entries[0]->holdersAlbumImage()[0]);
    EXPECT_FALSE(screen->listController()->selectedPicture());
    EXPECT_FALSE(screen->hasChanges());
    EXPECT_EQ(ids(*entries[0]), (std::vector<int>{1, 2}));
    tap(screen->screen()->saveChangesButton);
    settle();
    // Saving reports only when something has changed.
    EXPECT_EQ(reported, 0);
}

TEST_P(ArrangePicturesTest, DeletingAsksAndRespectsTheMinimum) {
    auto entries = pages({2, 1});
    auto screen = openWith(entries);
    ASSERT_TRUE(screen);
    auto lonely = entries[1]->holdersAlbumImage()[0];
    // Called on the list controller directly, so this test does not depend on the row being on
    // screen.
    screen->listController()->deleteTapped(lonely);
    settle();
    EXPECT_EQ(entries[1]->holdersAlbumImage().size(), 1u) << "a page at its minimum keeps its photo";
    EXPECT_FALSE(screen->hasChanges());
    auto second = entries[0]->holdersAlbumImage()[1];
    screen->listController()->deleteTapped(second);
    settle();
    // The photo goes only once the question is answered; the page then stands at its minimum of
    // one.
    answer("Yes");
    settle();
    EXPECT_EQ(ids(*entries[0]), (std::vector<int>{1}));
    EXPECT_TRUE(screen->hasChanges());
    tap(screen->screen()->saveChangesButton);
    settle();
    EXPECT_EQ(reported, 1);
}

TEST_P(ArrangePicturesTest, SortingAfterHandMovesAsksFirstAndDealsThePicturesAgain) {
    auto entries = pages({2, 2});
    // Newest first by id: 4 is the oldest.
    for (const auto& entry : entries)
        for (const auto& p : entry->holdersAlbumImage())
            std::const_pointer_cast<model::domain::AlbumImage>(p->albumImage())->createdAt =
                common::util::date::Date(10000.0 - p->albumImage()->id);
    // The pictures' times were read when they were made: make them again.
    for (const auto& entry : entries) {
        // A copy of the list, so replacing the entry's pictures does not disturb the loop over the
        // old ones.
        auto list = entry->holdersAlbumImage();
        vo::PageHolderAlbumImage::PictureList fresh;
        for (const auto& p : list) fresh.push_back(std::make_shared<const vo::HolderAlbumImage>(p->albumImage()));
        entry->updateHoldersAlbumImage(fresh);
    }
    auto screen = openWith(entries);
    ASSERT_TRUE(screen);
    // Both taps are on the first page, so the photos change places within it, from 1, 2 to 2, 1.
    // That counts as an order made by hand, which is what makes sorting ask first.
    tapPicture(*screen, entries[0]->holdersAlbumImage()[0]);
    tapPicture(*screen, entries[0]->holdersAlbumImage()[1]);
    ASSERT_TRUE(screen->listController()->hasUserChangedPictureOrder);
    screen->sortWith(vo::AlbumImageSortOption::OLDEST_TO_NEWEST);
    settle();
    EXPECT_EQ(ids(*entries[0]), (std::vector<int>{2, 1})) << "nothing sorted before the answer";
    answer("Yes");
    settle();
    // The dates are 10000 less the id, so oldest first means 4, 3, 2, 1. The photos are dealt out
    // over all pages as one sequence, and each page gets as many as it had before.
    EXPECT_EQ(ids(*entries[0]), (std::vector<int>{4, 3}));
    EXPECT_EQ(ids(*entries[1]), (std::vector<int>{2, 1}));
    // The order is the sort's again, so the next sort need not ask, yet the entries still differ
    // from what was last reported.
    EXPECT_FALSE(screen->listController()->hasUserChangedPictureOrder);
    EXPECT_TRUE(screen->hasChanges());
}

TEST_P(ArrangePicturesTest, BackWithChangesAsksAndTheHelpOpensTheFirstTimeAndIsRecordedWhenClosed) {
    auto entries = pages({2, 2});
    // The help property is left unset here, so the screen treats this as the first visit.
    auto screen = openWith(entries, false);
    ASSERT_TRUE(screen);
    settle();
    writeCatalogueReview("arrange-pictures-help", "designers");
    auto help = screen->help();
    ASSERT_TRUE(help && help->helpView()) << "the help opens the first time";
    EXPECT_TRUE(help->highlight()) << "a circle over the first row's add-more button";
    press(help->helpView(), "Get started");
    settle();
    // Closing the help writes the same property that openWith() sets to keep it away.
    EXPECT_EQ(store()->getProperty("helpOverlay", "arrangePicturesScreen"), std::optional<std::string>("1"));
    // The move is there to give the back button something to ask about.
    tapPicture(*screen, entries[0]->holdersAlbumImage()[0]);
    tapPicture(*screen, entries[1]->holdersAlbumImage()[0]);
    tap(screen->screen()->backButton);
    settle();
    EXPECT_TRUE(screen->view()->renderedView() && screen->view()->renderedView()->stage())
        << "the question keeps the overlay open";
    // Declining must not report the entries, although photo 1 has moved.
    answer("No");
    settle();
    EXPECT_EQ(reported, 0);
}

// The device's name becomes the suffix of each test name, so a failure shows on which of the two
// it happened.
INSTANTIATE_TEST_SUITE_P(Devices, ArrangePicturesTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
