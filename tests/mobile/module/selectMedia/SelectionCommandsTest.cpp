// Picks becoming photo records of the temporary album and entering their
// destination: reuse of stored records, date order, the delegate's say, and
// removal by picks or by the album on screen.
#include "mobile/module/selectMedia/SelectionCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/model/transient/TransientUploadData.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/selectMedia/SelectMediaAdapters.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "platform/framework/CommandMap.h"

using mobile::ane::DevicePhoto;
using mobile::model::domain::Album;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImagePtr;
using mobile::model::transient::ImageSelectionMode;
using mobile::module::selectMedia::CartSelectMediaAdapter;
using mobile::module::selectMedia::ImageSelectionEvent;
using mobile::module::selectMedia::ISelectionDelegate;
using mobile::module::selectMedia::Pick;
using mobile::module::selectMedia::Picks;
using mobile::module::selectMedia::UploadSelectMediaAdapter;

namespace {

// HOUR and TEN_O_CLOCK are in milliseconds, as Date takes them, while a DevicePhoto's creationDate
// counts seconds: its default 1798452000 below is the same moment as TEN_O_CLOCK.
constexpr double HOUR = 3600000;
constexpr double TEN_O_CLOCK = 1798452000000;  // a morning in 2026

// Records what the commands report. With stopAt at 3 it answers yes to counts 1 and 2 and no to 3;
// with 0 it accepts without limit.
struct Delegate : ISelectionDelegate {
    bool imageSelected(const AlbumImagePtr& image, int count, const Picks&) override {
        // Noted before the answer is worked out, so a refused image is in asked too; stopped()
        // counts on that.
        asked.push_back(image);
        return stopAt == 0 || count < stopAt;
    }
    void imageSelectionComplete() override { ++completed; }
    void imageDeselected(const AlbumImagePtr& image) override { deselected.push_back(image); }
    std::vector<AlbumImagePtr> asked, deselected;
    int completed = 0;
    int stopAt = 0;
};

// Each call makes a new object, so two calls with one url stand for the same file seen through
// different objects, and only nativeUrl ties them together.
std::shared_ptr<DevicePhoto> devicePhoto(const std::string& url, double seconds = 1798452000) {
    auto p = std::make_shared<DevicePhoto>();
    p->nativeUrl = url;
    p->thumbUrl = url + ".thumb";
    p->width = 400;
    p->height = 300;
    p->creationDate = seconds;
    return p;
}

// The external id is built from source and number, for instance "online101", so equal arguments
// describe the same photo in separate objects.
AlbumImagePtr remotePhoto(const std::string& source, int remoteId, double createdMs) {
    auto image = std::make_shared<AlbumImage>(remoteId);
    image->mediaSource = source;
    image->externalSourceId = source + std::to_string(remoteId);
    image->createdAt = common::util::date::Date(createdMs);
    return image;
}

class SelectionCommandsTest : public stock_test::StockStoreTest {
protected:
    // Stock, Account and ShoppingCart are built with the injector, so the order here matters:
    // shared services are mapped first, and each model is mapped as soon as it exists.
    void SetUp() override {
        StockStoreTest::SetUp();
        injector.mapValue(bus);
        cart_test::mapCartServices(injector);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        // The type is spelled out so that the store is found under the LocalPersistence interface,
        // whatever type the fixture declares it with.
        injector.mapValue<mobile::service::local::LocalPersistence>(store);
        injector.mapValue(manager);
        account = std::make_shared<mobile::model::Account>(injector);
        injector.mapValue(account);
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        temp = std::make_shared<Album>(Album::TEMPORARY_REMOTE_ID, "local_tmp");
        bool stored = false;
        // Connected before createRecord, so that the completion can't be missed. The wait below
        // keeps stored alive while the slot may still write to it, and it gives the album its
        // database id before the account hands it out; photo records are later compared with that
        // id.
        auto done = temp->insertCompleted().connect([&](platform::orm::Record&) { stored = true; });
        store->createRecord(temp);
        until([&] { return stored; });
        account->setTempAlbum(temp);
        // The upload being prepared, which the account module maps.
        injector.mapSingleton<mobile::model::transient::TransientUploadData>();
        // Runs before a test starts a phase or sends an event. The command map was built on the
        // same bus that send() dispatches on.
        commands->execute<mobile::module::selectMedia::DoSelectMediaMappingCommand>();
        facebook = std::make_shared<mobile::model::transient::sources::AlbumSource>(
            "facebook", "Facebook", true, false, true, mobile::model::transient::sources::AlbumSourceIcon{});
        manager->addAlbumSource(facebook);
    }
    void TearDown() override {
        // Let go before the base fixture tears down, so that the commands are gone while the bus
        // and the injector they refer to still exist.
        commands.reset();
        StockStoreTest::TearDown();
    }
    // Starts a cart phase on a new item of the main category.
    void cartPhase(const char* maincat, int mode = ImageSelectionMode::MULTI_IMAGE) {
        // Each call adds a further item, so one test can go through several categories in turn, as
        // the creation-order test does.
        cart->addCartItem(cart_test::product(5, {{1, 2.0}}, maincat));
        injector.get<CartSelectMediaAdapter>()->startAddingImages(mode);
    }
    // Sends one batch and returns once it is over. A batch ends in one of two ways, by the
    // completion call or by the delegate's refusal; after a refusal no completion comes, so
    // waiting for completion alone wouldn't end.
    void send(const char* type, std::optional<Picks> picks) {
        bus->dispatchEvent(std::make_shared<ImageSelectionEvent>(type, std::move(picks), delegate));
        until([&] { return delegate->completed > completedBefore || stopped(); });
        // Brought up to date on each call, so the next one waits for its own completion and isn't
        // satisfied by an earlier one: after two batches it stands at 2, and the third must make
        // it 3.
        completedBefore = delegate->completed;
        settle();
    }
    // Looks at all the images asked about since the test began, because asked isn't emptied
    // between batches. A test that goes on after a stop has to set stopAt back to 0, or the next
    // send() would return without waiting.
    bool stopped() const { return delegate->stopAt != 0 && static_cast<int>(delegate->asked.size()) >= delegate->stopAt; }
    void select(Picks picks) { send(ImageSelectionEvent::IMAGES_SELECTED_FOR_PROJECT, std::move(picks)); }
    // Sends no list at all, which is a different input from the empty list of select({}); both are
    // expected to complete.
    void selectNothing() { send(ImageSelectionEvent::IMAGES_SELECTED_FOR_PROJECT, std::nullopt); }
    // The adapter's list itself and not a copy: clearing it empties the selection in progress,
    // while the photo records in the store stay.
    mobile::module::selectMedia::ImageList& working() { return *injector.get<CartSelectMediaAdapter>()->getSelectedList(); }
    std::vector<std::shared_ptr<AlbumImage>> records() { return read<AlbumImage>(); }

    // The order of declaration matters: members are initialised from top to bottom, and both the
    // command map and the source manager need the bus, the command map also the injector.
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::unique_ptr<platform::CommandMap> commands = std::make_unique<platform::CommandMap>(*bus, injector);
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::module::albumSource::SourceManager> manager =
        std::make_shared<mobile::module::albumSource::SourceManager>(bus, nullptr, nullptr);
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<Album> temp;
    std::shared_ptr<mobile::model::transient::sources::AlbumSource> facebook;
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    int completedBefore = 0;
};

TEST_F(SelectionCommandsTest, TheSameDevicePhotoIsOneRecordHoweverOftenItIsPicked) {
    cartPhase("C");
    auto photo = devicePhoto("/photos/a.jpg");
    // One photo picked twice shows three counts that differ on purpose: the delegate hears of both
    // picks, while the list and the store take the photo once.
    select({Pick::of(photo), Pick::of(photo)});
    EXPECT_EQ(working().length(), 1u);
    EXPECT_EQ(delegate->asked.size(), 2u) << "asked once per pick";
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0]->albumId, temp->id);
    // Picked again later through another photo object of the same file.
    working().clear();
    select({Pick::of(devicePhoto("/photos/a.jpg"))});
    EXPECT_EQ(records().size(), 1u);
    EXPECT_EQ(working().length(), 1u);
}

TEST_F(SelectionCommandsTest, PhotoBooksAndCalendarsKeepTheirPhotosInCreationOrder) {
    // Hours of the day, turned into times around TEN_O_CLOCK: 9 becomes one HOUR less and is read
    // back as 10 + (-1) = 9. The first two categories are expected in date order, the last one as
    // picked.
    struct Case {
        const char* maincat;
        std::vector<double> picked;
        std::vector<double> listed;
    } cases[] = {
        {"F", {10, 9, 11}, {9, 10, 11}},
        {"S", {10, 10, 9}, {9, 10, 10}},
        {"C", {10, 9, 11}, {10, 9, 11}},
    };
    // Runs on through the cases, from 101 to 109, so no case picks a photo that an earlier one has
    // already stored with another date.
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maincat);
        cartPhase(c.maincat);
        Picks picks;
        std::vector<AlbumImagePtr> images;
        for (double hour : c.picked) {
            images.push_back(remotePhoto("online", ++id, TEN_O_CLOCK + (hour - 10) * HOUR));
            picks.push_back(Pick::of(images.back()));
        }
        select(picks);
        std::vector<double> listed;
        for (const auto& image : working()) listed.push_back(10 + (image->createdAt->time() - TEN_O_CLOCK) / HOUR);
        EXPECT_EQ(listed, c.listed);
        if (std::string(c.maincat) == "S") {
            // Picked as 10, 10, 9, the list reads 9, 10, 10, so index 1 must hold the very object
            // picked first. An unstable sort could swap the two equal ones.
            EXPECT_EQ(working().getAt(1), images[0]) << "equal times keep the pick order";
        }
    }
}

TEST_F(SelectionCommandsTest, ADelegateThatSaysNoStopsTheBatchWithoutCompletion) {
    cartPhase("C");
    // The refusal comes with the third image, which has already entered the list by then: three of
    // the ten are in, and the other seven aren't looked at.
    delegate->stopAt = 3;
    Picks picks;
    for (int i = 0; i < 10; ++i) picks.push_back(Pick::of(devicePhoto("/p/" + std::to_string(i) + ".jpg")));
    select(picks);
    EXPECT_EQ(working().length(), 3u);
    EXPECT_EQ(delegate->completed, 0);
    // Needed before the next batch: asked already holds three images, so stopped() would still be
    // true.
    delegate->stopAt = 0;
    select({});
    EXPECT_EQ(delegate->completed, 1) << "an empty batch completes at once";
    selectNothing();
    EXPECT_EQ(delegate->completed, 2);
    Pick unknown;
    // Marks a pick that stands for no photo. It must neither end the batch nor enter the list, so
    // only the second pick adds to the three already there.
    unknown.unknown = true;
    select({unknown, Pick::of(devicePhoto("/p/x.jpg"))});
    EXPECT_EQ(working().length(), 4u) << "an unknown pick is skipped";
}

TEST_F(SelectionCommandsTest, AStoredRecordIsWrittenAgainOnlyWhenItsPhotoMoved) {
    cartPhase("C");
    // The two shifts lie on either side of the tolerance for online photos: 30 minutes leaves the
    // stored date as it is, 61 minutes replaces it.
    struct Case {
        const char* what;
        double movedMs;
        bool written;
    } cases[] = {{"online 30 min", 30 * 60000.0, false}, {"online 61 min", 61 * 60000.0, true}};
    int id = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh id for each case, so that the second case starts from a record of its own, dated
        // TEN_O_CLOCK.
        ++id;
        select({Pick::of(remotePhoto("online", id, TEN_O_CLOCK))});
        // Emptied so that the second pick meets the stored record and not an entry still in the
        // list.
        working().clear();
        select({Pick::of(remotePhoto("online", id, TEN_O_CLOCK + c.movedMs))});
        double stored = 0;
        int count = 0;
        for (const auto& r : records())
            if (r->getRemoteId() == id) {
                stored = r->createdAt->time();
                ++count;
            }
        // Also vouches for the date below: with exactly one match, stored can't come from a
        // duplicate read later in the loop.
        EXPECT_EQ(count, 1);
        EXPECT_EQ(stored, c.written ? TEN_O_CLOCK + c.movedMs : TEN_O_CLOCK);
    }
    // Device photos are held to a much finer measure than online ones. The seconds given here come
    // back as milliseconds: 1798452002 is stored as 1798452002000.
    select({Pick::of(devicePhoto("/p/d.jpg", 1798452000))});
    working().clear();
    select({Pick::of(devicePhoto("/p/d.jpg", 1798452002))});
    for (const auto& r : records())
        if (r->nativeUrl == "/p/d.jpg") {
            EXPECT_EQ(r->createdAt->time(), 1798452002000.0) << "two seconds are a move";
        }
}

TEST_F(SelectionCommandsTest, UploadPicksKeepARecordPerUploadAlbumAndTheCartReusesAny) {
    auto data = injector.get<mobile::model::transient::TransientUploadData>();
    auto photo = devicePhoto("/p/u.jpg");
    // The same file goes to two upload albums and must give two records, one with albumRemoteId 31
    // and one with 32.
    for (int album : {31, 32}) {
        data->destinationAlbum = std::make_shared<Album>(album, std::to_string(album));
        // The upload data is a singleton, so the image of the first round would still be listed in
        // the second.
        data->selectedImages.clear();
        send(ImageSelectionEvent::IMAGES_SELECTED_FOR_ACCOUNT_UPLOADING, Picks{Pick::of(photo)});
        ASSERT_EQ(data->selectedImages.length(), 1u);
        EXPECT_EQ(data->selectedImages.getAt(0)->albumRemoteId, album);
    }
    EXPECT_EQ(records().size(), 2u);
    cartPhase("C");
    select({Pick::of(devicePhoto("/p/u.jpg"))});
    // The cart isn't tied to an upload album: it takes one of the two records that exist for the
    // file and adds no third.
    EXPECT_EQ(records().size(), 2u);
}

TEST_F(SelectionCommandsTest, DeselectingTheAlbumOnScreenRemovesOnlyItsPhotos) {
    cartPhase("C");
    auto trip = std::make_shared<Album>(Album::SOCIAL_REMOTE_ID, "trip");
    facebook->setAlbumsListSource({trip}, true);
    // Makes trip the album on screen, which both the selection and the later deselection without
    // picks refer to.
    manager->setSelectedAlbum(trip);
    auto mine = remotePhoto("facebook", 1, TEN_O_CLOCK);
    auto other = remotePhoto("instagram", 2, TEN_O_CLOCK);
    select({Pick::of(mine), Pick::of(other), Pick::of(devicePhoto("/p/t.jpg"))});
    EXPECT_EQ(mine->nativeAlbumId, "trip");
    EXPECT_EQ(other->nativeAlbumId, "trip") << "it was picked there";
    // Both photos now carry trip as their native album, so only the source tells them apart. With
    // another source than the album's, this one has to stay.
    other->mediaSource = "instagram";
    ASSERT_EQ(working().length(), 3u);
    // Without picks, the event means the album on screen. It goes straight to the bus because
    // send() would wait for a completion, and the result is checked right after the dispatch.
    bus->dispatchEvent(std::make_shared<ImageSelectionEvent>(ImageSelectionEvent::IMAGES_DESELECTED_FOR_PROJECT,
                                                             std::nullopt, delegate));
    ASSERT_EQ(working().length(), 2u);
    EXPECT_EQ(delegate->deselected, std::vector<AlbumImagePtr>{mine});
    bus->dispatchEvent(
        std::make_shared<ImageSelectionEvent>(ImageSelectionEvent::CLEAR_IMAGES_FOR_PROJECT, std::nullopt, delegate));
    EXPECT_EQ(working().length(), 0u);
    EXPECT_EQ(delegate->deselected.size(), 1u) << "a clear reports nothing";
}

TEST_F(SelectionCommandsTest, APhotoAlreadyInTheItemIsAddedAsTheItemsOwnObject) {
    cartPhase("C");
    auto listed = remotePhoto("online", 900, TEN_O_CLOCK);
    select({Pick::of(listed)});
    // Held on to so that the last check looks at the same item after both phases.
    auto item = cart->currentCartItem();
    injector.get<CartSelectMediaAdapter>()->finishAddingImages(true);
    injector.get<CartSelectMediaAdapter>()->startAddingImages(ImageSelectionMode::ADD_IMAGES);
    // A second object with the same source and id as the one the item already has.
    select({Pick::of(remotePhoto("online", 900, TEN_O_CLOCK))});
    ASSERT_EQ(working().length(), 1u);
    // Compares pointers: the two objects agree in their fields, so only identity shows that the
    // item's own object was taken.
    EXPECT_EQ(working().getAt(0), listed);
    injector.get<CartSelectMediaAdapter>()->finishAddingImages(true);
    EXPECT_EQ(item->projectImages.length(), 1u) << "no second copy";
}

}  // namespace
