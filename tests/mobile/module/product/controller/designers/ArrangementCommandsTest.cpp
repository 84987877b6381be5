/*
 * Exercises the commands that mapDesigners puts on an event bus: one sorts the pictures of a
 * book's inner pages, the other lays pages out again after their pictures were rearranged. The
 * plain tests first check the sort options and the picture lists on their own. The fixture then
 * builds a book and one PageHolderAlbumImage entry per inner page, changes the entries, dispatches
 * a request and reads the answer its subscriptions stored. Answers are expected before dispatch
 * returns, so nothing waits. Book pages count the cover as page 0, while entries start at the
 * first inner page.
 */
#include "mobile/module/product/controller/designers/DesignersMapping.h"

#include <gtest/gtest.h>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/module/product/controller/designers/ArrangePictureEvents.h"
#include "mobile/module/product/vo/AlbumImageSortOption.h"
#include "mobile/module/product/util/layout/BookAutoLayout.h"
#include "mobile/module/product/util/layout/LayoutFixtures.h"
#include "platform/framework/CommandMap.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/CoverDataVO.h"
#include "project_designer/views/containers/HolderVO.h"

namespace {

namespace c = project_designer::views::containers;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImagePtr;
using mobile::module::product::controller::designers::ArrangePictureSortEvent;
using mobile::module::product::controller::designers::mapDesigners;
using mobile::module::product::controller::designers::UpdateBookPagesEvent;
using mobile::module::product::vo::AlbumImageSortOption;
using mobile::module::product::vo::HolderAlbumImagePtr;
using mobile::module::product::vo::PageHolderAlbumImage;
using mobile::module::product::vo::PageHolderAlbumImageUtil;
using mobile::module::product::vo::PageHolderList;

AlbumImagePtr photo(int id, std::optional<double> created = std::nullopt, std::string name = "") {
    auto image = std::make_shared<AlbumImage>();
    image->id = id;
    image->width = 4000;
    image->height = 3000;
    image->nativeUrl = "file:///photos/" + (name.empty() ? "p" + std::to_string(id) + ".jpg" : name);
    if (created) image->createdAt = common::util::date::Date(*created);
    return image;
}

// The display box starts at the origin and equals the page's own 200 by 200. P can be any page
// type that is constructed from a width and a height, which lets covers and inner pages share this
// helper.
template <class P>
std::shared_ptr<P> page(int index) {
    auto p = std::make_shared<P>(200, 200);
    p->setIndex(index);
    p->setEditable(true);
    p->setDisplayX(0);
    p->setDisplayY(0);
    p->setDislpayDimensions(200, 200);
    return p;
}

// The ids of the photos of a list of pictures.
std::vector<int> ids(const PageHolderAlbumImage& entry) {
    // Keeps the list's order and repeats an id that occurs twice, so comparing the result checks
    // both order and number.
    std::vector<int> out;
    for (const auto& picture : entry.holdersAlbumImage()) out.push_back(picture->albumImage()->id);
    return out;
}

// Compares the whole list in sequence, so adding, removing or moving an option means changing the
// expected keys here too.
TEST(AlbumImageSortOptions, ListedInOrderByTheirKeys) {
    std::vector<std::string> keys;
    for (const auto* option : AlbumImageSortOption::getSortOptionsList()) {
        EXPECT_EQ(option->getLocale(), option->getStringValue());
        keys.push_back(option->getLocale());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"sortOldestToNewest", "sortNewestToOldest", "sortFilenameAsc",
                                              "sortFilenameDesc"}));
}

// The names mix upper and lower case on purpose: a comparison by character code would put "C.jpg"
// before "b.jpg", while the expected ascending order is A, b, C, d. Photo 2 has no date and must
// come last in both date orders, so newest to oldest is not simply the reverse of oldest to
// newest.
TEST(AlbumImageSortOptions, NamesIgnoreCaseAndUndatedPhotosGoLast) {
    struct Case {
        const AlbumImageSortOption* option;
        std::vector<int> order;
    };
    // 1 C.jpg (t 300), 2 b.jpg (undated), 3 A.jpg (t 100), 4 d.jpg (t 200)
    const std::vector<Case> cases{
        {&AlbumImageSortOption::FILENAME_ASCENDING, {3, 2, 1, 4}},
        {&AlbumImageSortOption::FILENAME_DESCENDING, {4, 1, 2, 3}},
        {&AlbumImageSortOption::OLDEST_TO_NEWEST, {3, 4, 1, 2}},
        {&AlbumImageSortOption::NEWEST_TOL_OLDEST, {1, 4, 3, 2}},
    };
    for (const auto& k : cases) {
        PageHolderAlbumImage entry(page<c::BookPageVO>(1), 1, 4);
        entry.addAlbumImage(photo(1, 300, "C.jpg"));
        entry.addAlbumImage(photo(2, std::nullopt, "b.jpg"));
        entry.addAlbumImage(photo(3, 100, "A.jpg"));
        entry.addAlbumImage(photo(4, 200, "d.jpg"));
        // The option sorts a list, not an entry, so the sorted list is handed back with
        // updateHoldersAlbumImage before the ids are read.
        auto list = entry.holdersAlbumImage();
        k.option->sort(list);
        entry.updateHoldersAlbumImage(list);
        EXPECT_EQ(ids(entry), k.order) << k.option->getLocale();
    }
}

// Pictures are told apart by identity, not by their photo. A null photo yields a null picture, and
// both lookup helpers return null for a picture that no entry holds.
TEST(PageHolderAlbumImages, AddDeleteAndFindTheVeryPicture) {
    auto first = std::make_shared<PageHolderAlbumImage>(page<c::BookPageVO>(1), 1, 4);
    auto second = std::make_shared<PageHolderAlbumImage>(page<c::BookPageVO>(2), 1, 4);
    EXPECT_EQ(first->addAlbumImage(nullptr), nullptr);
    auto same = photo(7);
    auto a = second->addAlbumImage(same);
    auto b = second->addAlbumImage(same);  // the same photo twice: two pictures
    // The pictures sit in the second entry, so the helpers have to pass over the first one and
    // return the entry that really holds them.
    const PageHolderList entries{first, second};
    EXPECT_EQ(PageHolderAlbumImageUtil::findPageHolder(entries, b), second);
    EXPECT_EQ(PageHolderAlbumImageUtil::deleteItem(entries, a), second);
    ASSERT_EQ(second->holdersAlbumImage().size(), 1u);
    EXPECT_EQ(second->holdersAlbumImage().front(), b) << "exactly the deleted one is gone";
    EXPECT_EQ(PageHolderAlbumImageUtil::deleteItem(entries, a), nullptr);
    EXPECT_EQ(PageHolderAlbumImageUtil::findPageHolder(entries, a), nullptr);
}

// Both commands mapped on a bus, with a photo book being designed.
class ArrangementCommandsTest : public ::testing::Test {
public:
    // Stock and the cart are constructed with the injector, so the bus and the cart services are
    // mapped before them, and the commands are mapped last. Both subscriptions copy the payload
    // out of the event, which lets a test read it after dispatch has returned.
    void SetUp() override {
        injector.mapValue(bus);
        cart_test::mapCartServices(injector);
        injector.mapValue(std::make_shared<mobile::model::Stock>(injector));
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        mapDesigners(injector, commands);
        subs.push_back(bus->subscribe(ArrangePictureSortEvent::SORT_PICTURES_COMPLETE, [this](platform::Event& e) {
            sorted = static_cast<ArrangePictureSortEvent&>(e).pagesList;
        }));
        subs.push_back(bus->subscribe(UpdateBookPagesEvent::PAGE_ARRANGEMENT_CHANGE_COMPLETE,
                                      [this](platform::Event& e) {
                                          arranged = static_cast<UpdateBookPagesEvent&>(e).bookVO;
                                      }));
    }

    // A book item whose layout group holds 1 to 4 photos, made current.
    void designBook() {
        // Ignores the requested size and returns the same group each time, so the expected layouts
        // don't depend on how a group is chosen.
        class OneGroup : public mobile::model::transient::ProductLayoutOrganiser {
        public:
            std::shared_ptr<mobile::model::domain::PageLayoutGroup> getBestLayoutGroup(double, double) override {
                return group;
            }
            std::shared_ptr<mobile::model::domain::PageLayoutGroup> group =
                layout_fixtures::group(1, "DEFAULT", {1, 2, 3, 4}, 200, 200);
        };
        auto product = std::make_shared<mobile::model::domain::Product>(7);
        product->maincatCode = "F";
        auto object = std::make_shared<mobile::model::domain::Book>();
        object->setWidth(200);
        object->setHeight(200);
        product->setObj(object);
        auto item = std::make_shared<mobile::model::transient::CartItemPhotoBook>(
            std::make_shared<cart_test::FakeTranslator>(), "book", "5.7.0", 0.0);
        item->addProduct(std::make_shared<mobile::model::transient::ProductPriceBreaksLks>(
            product, std::vector<mobile::model::domain::ProductPriceBreakPtr>{
                         std::make_shared<mobile::model::domain::ProductPriceBreak>(30.0, 1, 7)}));
        item->productLayoutOrganiser = std::make_shared<OneGroup>();
        // The cart was mapped in SetUp, so making the item current here is enough for code that
        // gets the cart from the injector. The sort test runs without this step; the tests that
        // call arrange() do it first.
        cart->setCurrentCartItem(item);
    }

    // A book of `counts.size()` inner pages laid out with that many photos
    // each (ids from 1 on), and one entry per page reading them back.
    void makeBook(const std::vector<int>& counts) {
        // Replaces the book but appends to entries, so a second call in the same test needs
        // entries cleared first. Ids run on across pages: counts {2, 2} give page 1 the photos 1
        // and 2, and page 2 the photos 3 and 4.
        book = std::make_shared<c::BookDataVO>(200, 200);
        book->pages.push_back(page<c::CoverDataVO>(0));
        for (size_t i = 0; i < counts.size(); ++i) book->pages.push_back(page<c::BookPageVO>(static_cast<int>(i) + 1));
        // Built with the same arguments as the group that OneGroup returns, so the starting pages
        // and the pages laid out later follow the same description.
        auto group = layout_fixtures::group(1, "DEFAULT", {1, 2, 3, 4}, 200, 200);
        const mobile::module::product::util::layout::BookAutoLayout layout(group, nullptr);
        int id = 1;
        for (size_t i = 0; i < counts.size(); ++i) {
            mobile::module::product::util::layout::BookAutoLayout::SelectionList selections;
            std::vector<AlbumImagePtr> images;
            for (int k = 0; k < counts[i]; ++k, ++id) {
                images.push_back(photo(id, id * 1000.0));
                selections.push_back(layout_fixtures::photo(id));
            }
            auto& pageVO = *book->pages[i + 1];
            layout.layoutImagesToPage(pageVO, selections);
            auto entry = std::make_shared<PageHolderAlbumImage>(book->pages[i + 1], 1, 4);
            const auto holders = pageVO.nonEmptyImageHolders();
            // Pairs the k-th filled holder with the k-th photo, which relies on the layout filling
            // holders in the order of the selections. Passing the holder ties the picture to what
            // is already on the page.
            for (size_t k = 0; k < holders.size(); ++k) entry->addAlbumImage(images[k], holders[k]);
            entries.push_back(entry);
        }
    }

    // Takes a 0-based inner page and skips the cover: holdersOf(0) reads pages[1].
    std::vector<std::shared_ptr<c::HolderVO>> holdersOf(size_t inner) const {
        return book->pages[inner + 1]->nonEmptyImageHolders();
    }

    // Sends the arrangement and tells which inner pages (1-based) got new holders.
    std::vector<int> arrange() {
        // Holds the old holders by shared pointer. The comparison below is by pointer, and keeping
        // the old objects alive means a new holder can't turn up at an old address and pass for
        // unchanged.
        std::vector<std::vector<std::shared_ptr<c::HolderVO>>> before;
        for (size_t i = 0; i < entries.size(); ++i) before.push_back(holdersOf(i));
        bus->dispatch<UpdateBookPagesEvent>(UpdateBookPagesEvent::PAGE_ARRANGEMENT_CHANGE_REQUEST, book, entries);
        // makeBook creates a new book each time, so an answer left over from an earlier request
        // would not match here.
        EXPECT_EQ(arranged, book) << "answered within the request";
        std::vector<int> relaid;
        for (size_t i = 0; i < entries.size(); ++i)
            if (holdersOf(i) != before[i]) relaid.push_back(static_cast<int>(i) + 1);
        return relaid;
    }

    // All three arguments are 0-based. The same picture object is taken out of one entry and
    // appended to the end of the other, rather than a new picture being made from its photo.
    void move(size_t from, size_t picture, size_t to) {
        auto moved = entries[from]->holdersAlbumImage()[picture];
        entries[from]->deleteHolder(moved);
        auto list = entries[to]->holdersAlbumImage();
        list.push_back(moved);
        entries[to]->updateHoldersAlbumImage(list);
    }

    // The order of declaration matters: commands is constructed from the bus and the injector, so
    // both have to stand above it.
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::vector<platform::Subscription> subs;
    PageHolderList sorted;
    std::shared_ptr<c::BookDataVO> arranged;
    std::shared_ptr<c::BookDataVO> book;
    PageHolderList entries;
};

// The inner pages start as {6, 5}, {4, 3, 2} and {1}, each photo dated by its id. Sorted from the
// oldest, 1 to 6 are dealt out again in runs of 2, 3 and 1.
TEST_F(ArrangementCommandsTest, SortDealsInnerPicturesBackKeepingCountsAndCovers) {
    auto cover = std::make_shared<PageHolderAlbumImage>(page<c::CoverDataVO>(0), 1, 1);
    // Dated before all the others, so this photo would move to the front of the first inner page
    // if covers were sorted along.
    cover->addAlbumImage(photo(100, 1.0));
    PageHolderList pages{cover};
    // Pages of 2, 3 and 1 pictures, newest first.
    int id = 6;
    for (int count : {2, 3, 1}) {
        auto entry = std::make_shared<PageHolderAlbumImage>(page<c::BookPageVO>(static_cast<int>(pages.size())), 1, 4);
        for (int k = 0; k < count; ++k, --id) entry->addAlbumImage(photo(id, id * 1000.0));
        pages.push_back(entry);
    }
    bus->dispatch<ArrangePictureSortEvent>(ArrangePictureSortEvent::SORT_PICTURES_REQUEST, pages,
                                           &AlbumImageSortOption::OLDEST_TO_NEWEST);
    ASSERT_EQ(sorted.size(), 3u) << "the cover takes no part";
    // The answer carries the same entry objects that were sent, which is why the checks below can
    // read the new order from pages.
    EXPECT_EQ(sorted[0], pages[1]);
    EXPECT_EQ(ids(*pages[0]), (std::vector<int>{100}));
    EXPECT_EQ(ids(*pages[1]), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(*pages[2]), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(ids(*pages[3]), (std::vector<int>{6}));
}

TEST_F(ArrangementCommandsTest, OnlyChangedPagesAreLaidOutAgain) {
    designBook();
    struct Case {
        const char* what;
        std::function<void(ArrangementCommandsTest&)> change;
        // Page numbers as arrange() reports them, counted from 1, while the changes index entries
        // from 0: entries[1] is page 2.
        std::vector<int> relaid;
    };
    const std::vector<Case> cases{
        {"nothing", [](ArrangementCommandsTest&) {}, {}},
        {"swap on page 2",
         [](ArrangementCommandsTest& t) {
             auto list = t.entries[1]->holdersAlbumImage();
             std::swap(list[0], list[1]);
             t.entries[1]->updateHoldersAlbumImage(list);
         },
         {2}},
        {"move from page 4 to page 7", [](ArrangementCommandsTest& t) { t.move(3, 0, 6); }, {4, 7}},
        {"moved away and back",
         [](ArrangementCommandsTest& t) {
             // Page 3 holds photos 5 and 6. Photo 6 goes to the end of page 6, is deleted there,
             // and the saved list is put back, so both pages end as they began and neither may be
             // laid out again.
             auto original = t.entries[2]->holdersAlbumImage();
             t.move(2, 1, 5);
             t.entries[5]->deleteHolder(original[1]);
             t.entries[2]->updateHoldersAlbumImage(original);
         },
         {}},
    };
    for (const auto& k : cases) {
        // makeBook appends, so without this the second case would have 14 entries for 7 inner
        // pages and holdersOf would index past the end of the book.
        entries.clear();
        makeBook({2, 2, 2, 2, 2, 2, 2});
        k.change(*this);
        EXPECT_EQ(arrange(), k.relaid) << k.what;
    }
}

TEST_F(ArrangementCommandsTest, ALaidOutPageKeepsItsPhotosInTheNewOrderAndAnAddedPhotoStartsPlain) {
    designBook();
    makeBook({2, 2});
    auto list = entries[0]->holdersAlbumImage();
    std::swap(list[0], list[1]);
    entries[0]->updateHoldersAlbumImage(list);
    // Added without a holder, unlike the pictures from makeBook, so the command has to create one.
    // Page 2 goes from photos 3 and 4 to 3, 4 and 50, with the new one last.
    entries[1]->addAlbumImage(photo(50));
    EXPECT_EQ(arrange(), (std::vector<int>{1, 2}));
    const auto first = holdersOf(0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->imageID(), 2);
    EXPECT_EQ(first[1]->imageID(), 1);
    const auto second = holdersOf(1);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[2]->imageID(), 50);
}

}  // namespace
