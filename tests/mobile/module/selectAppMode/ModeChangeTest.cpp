// Carrying out a change of the ordering mode and of the transfer-only state
// over the real local database: the alert of a forced change, the emptied
// tables, the change flags, the follow-up (reload or restart), and the
// album pictures and the queued uploads when the transfer-only state is
// entered or left.
#include <gtest/gtest.h>

#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/ImageUpload.h"
#include "mobile/module/selectAppMode/ModeFixture.h"

namespace {

using namespace mode_test;
namespace d = mobile::model::domain;
using common::geometry::Dimensions;
using mobile::model::transient::ImageUpload;

// Tests that call prepare() begin with one row each in the saved cart, cart option and store
// tables and an item in the current cart, so a check can tell what a change emptied from what it
// left.
class ModeChange : public ModeFixture {
protected:
    // A BYOD or standard build with stored carts, a stored store and a cart item.
    void prepare(const std::string& mode, bool storeAssigned, bool byodAllowed, bool mobileAllowed) {
        configure(BOUND, "app_mode=" + mode + "\n", mobileAllowed, byodAllowed, false);
        withDatabase();
        auto saved = std::make_shared<d::SavedCartItem>();
        auto option = std::make_shared<d::SavedCartOptionLkItem>();
        auto store = std::make_shared<d::Store>("1 Main Street", "Demo Store");
        store->userGroupRemoteId = 4712;
        store_->createRecords({saved, option, store});
        settle();
        // Without an assigned store the Store table still holds its row: "without a store" in
        // these tests means that the properties have none, not that the table is empty.
        if (storeAssigned) properties->assignExtendedProperties(store);
        cart->addCartItem(cart_test::product(7, {{1, 1.0}}));
    }
    // Marks the start-up as over. With a complete stock a forced change first shows its alert and
    // goes on when that is closed; a test that leaves this call out sees the change carried out
    // without one.
    void completeStock() {
        stock->setGeneralSettings(std::make_shared<d::GeneralSettings>());
        stock->setComplete();
    }
    // Reads the file and not the properties object, so a check on it shows that the change reached
    // the disk.
    std::string flags() { return folder.read("storage/brisola_mobile_dynamic.properties"); }
    std::vector<std::string> paramTexts() const {
        std::vector<std::string> out;
        for (const auto& p : alerts->params) out.push_back(p.value().toString());
        return out;
    }
    // A second name for the fixture's pointer, needed because prepare() has a local `store` that
    // hides it. Being a reference, it follows when withDatabase() assigns a database or a test
    // resets the pointer; a copy taken at construction would stay null.
    std::shared_ptr<mobile::service::local::LocalDataStore>& store_ = store;
};

TEST_F(ModeChange, AForcedChangeOutOfTheStoreModeTellsTheUserAndLeavesNoStoreOrCart) {
    prepare("mode_byod_kiosk", true, false, true);
    completeStock();
    send(AppModeEvent::APP_MODE_CHANGE_REQUESTED, "mode_standard", false);
    // Checked before the loop turns: stopping the update checks, emptying the current cart and
    // showing the alert all happen within the dispatch.
    EXPECT_EQ(calls, Lines{"monitor stop"});
    EXPECT_FALSE(cart->currentCartItem()) << "emptied before the alert";
    ASSERT_EQ(alerts->shown, Lines{"appModeChangeTitle|appModeChangeMsg|"});
    EXPECT_EQ(paramTexts(), (Lines{"printStore", "printAnywhere", "printStore"}));
    // rows() turns the loop until its query is answered, and the row is still there: the erasing
    // waits for the alert to be closed.
    EXPECT_EQ(rows("SavedCartItem"), 1u) << "nothing else happened before the alert went";
    heard.clear();
    alerts->close();
    EXPECT_EQ(alerts->shown.back(), "wait processing");
    settle();
    EXPECT_EQ(alerts->shown.back(), "clearWait");
    EXPECT_EQ(heard, Lines{"updateAllStockRequested"});
    EXPECT_EQ(rows("SavedCartItem"), 0u);
    EXPECT_EQ(rows("SavedCartOptionLkItem"), 0u);
    EXPECT_EQ(rows("Store"), 0u);
    EXPECT_FALSE(properties->store());
    EXPECT_EQ(properties->mode(), "mode_standard");
}

TEST_F(ModeChange, ChangeFlagsAndFollowUps) {
    const struct {
        const char* name;
        const char* from;
        const char* to;
        bool byUser;
        bool storeAssigned;
        std::string flagsBefore;
        // The result depends on what was there: the user's change to mode_standard gives 3 when no
        // flags were set (store assigned) and 0 when they stood at 3 (no store assigned). The
        // forced change without a store gives 1.
        std::string flagsAfter;
        Lines then;
    } table[] = {
        {"forced into the store mode without a store", "mode_standard", "mode_byod_kiosk", false, false, "", "1",
         {"resetSoftwareDataRequested keeping data"}},
        {"the user's change to mobile ordering", "mode_byod_kiosk", "mode_standard", true, true, "", "3",
         {"updateAllStockRequested"}},
        {"a second change before the flags were cleared", "mode_byod_kiosk", "mode_standard", true, false, "3", "0",
         {"updateAllStockRequested"}},
        {"into the store mode with a store", "mode_standard", "mode_byod_kiosk", true, true, "", "3",
         {"updateAllStockRequested"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        heard.clear();
        alerts->shown.clear();
        // The rows share one bus, so the commands mapped for the previous row must go first, or
        // one request would run them twice. The database is released before its file is removed,
        // and prepare() then creates a new one.
        commands.unmapEvents();
        store.reset();
        std::filesystem::remove(folder / "storage/brisola_database_cache.db");
        prepare(row.from, row.storeAssigned, true, true);
        // prepare() writes the dynamic properties anew with the mode alone, so earlier flags can
        // be added only after it and must then be loaded into the properties object.
        if (!row.flagsBefore.empty()) {
            folder.write("storage/brisola_mobile_dynamic.properties",
                         std::string("app_mode=") + row.from + "\napp_mode_change_flags=" + row.flagsBefore + "\n");
            properties->load();
            if (row.storeAssigned) properties->assignExtendedProperties(std::make_shared<d::Store>());
        }
        completeStock();
        send(AppModeEvent::APP_MODE_CHANGE_REQUESTED, row.to, row.byUser);
        if (!row.byUser) alerts->close();
        settle();
        EXPECT_EQ(heard.back(), row.then.back());
        // The line end is part of the search, so a longer number that begins with the same digit
        // does not pass.
        EXPECT_NE(flags().find("app_mode_change_flags=" + row.flagsAfter + "\n"), std::string::npos) << flags();
        // Works both ways: for the user's own change nothing but the wait display may come first,
        // and for a forced one the first entry must be something else, the alert.
        EXPECT_EQ(row.byUser, alerts->shown.empty() || alerts->shown.front() == "wait processing") << "no alert for the user's own";
    }
}

TEST_F(ModeChange, TheCurrentModeAgainChangesNothing) {
    prepare("mode_standard", false, true, true);
    send(AppModeEvent::APP_MODE_CHANGE_REQUESTED, "mode_standard", true);
    settle();
    EXPECT_TRUE(calls.empty()) << "the update checks go on";
    EXPECT_TRUE(cart->currentCartItem()) << "the cart stays";
    EXPECT_EQ(rows("SavedCartItem"), 1u);
}

TEST_F(ModeChange, AForcedChangeDuringStartUpShowsNoAlert) {
    // The stock is left incomplete, which is what makes this a change during start-up; it finishes
    // without any close() from the test.
    prepare("mode_standard", false, true, false);
    send(AppModeEvent::APP_MODE_CHANGE_REQUESTED, "mode_byod_kiosk", false);
    settle();
    EXPECT_EQ(alerts->shown, (Lines{"wait processing", "clearWait"}));
    EXPECT_EQ(heard.back(), "resetSoftwareDataRequested keeping data");
}

TEST_F(ModeChange, TheTransferOnlyStateBothWays) {
    const struct {
        const char* name;
        const char* mode;
        bool before[3];  // mobile, BYOD, transfers as known before
        bool after[3];
        bool picturesDeleted;
        // Leaving ends in the mode that the new flags allow: BYOD alone gives mode_byod_kiosk,
        // mobile alone mode_standard. Entering from the store mode ends in mode_standard.
        const char* modeAfter;
    } table[] = {
        {"entering it", "mode_standard", {true, false, false}, {false, false, true}, true, "mode_standard"},
        {"leaving it", "mode_standard", {false, false, true}, {true, false, false}, false, "mode_standard"},
        {"entering it from the store mode", "mode_byod_kiosk", {false, true, false}, {false, false, true}, true,
         "mode_standard"},
        {"leaving it into the store mode", "mode_standard", {false, false, true}, {false, true, false}, false,
         "mode_byod_kiosk"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        heard.clear();
        commands.unmapEvents();
        store.reset();
        std::filesystem::remove(folder / "storage/brisola_database_cache.db");
        configure(BOUND, std::string("app_mode=") + row.mode + "\n", row.before[0], row.before[1], row.before[2]);
        // The event sent below carries no flags, so the new ones must be in the properties before
        // it; configure() has just stored the earlier ones.
        properties->updateModeSettings(row.after[0], row.after[1], row.after[2]);
        withDatabase();
        // Queuing replaces what the name held, so each row starts with exactly one upload although
        // the same recorder serves the whole test.
        uploads->queueImageUploads("online", {std::make_shared<ImageUpload>(std::make_shared<d::AlbumImage>(3), Dimensions{4000, 4000},
                                                                             std::make_shared<d::Album>(20))},
                                   true);
        auto pictures = injector.get<mobile::util::AssetResolver>()->getUserDirectories().front();
        std::filesystem::create_directories(pictures / "album");
        folder.write(std::filesystem::relative(pictures / "album/photo.jpg", folder.path()), "jpeg");
        store->createRecords({std::make_shared<d::Store>("1 Main Street", "Demo"), std::make_shared<d::Country>(0, "Australia", "AU"),
                              std::make_shared<d::SavedCartItem>()});
        settle();
        send(AppModeEvent::APP_MODE_BRISOLA_AIR_CHANGED);
        settle();
        EXPECT_EQ(std::filesystem::exists(pictures), !row.picturesDeleted);
        EXPECT_EQ(uploads->getUploadQueue("online")->size(), row.picturesDeleted ? 0u : 1u)
            << "the queued uploads go with the pictures they point to";
        // The stock is erased in both directions, unlike the pictures. The saved carts stay,
        // whereas a change of the ordering mode empties them.
        EXPECT_EQ(rows("Store"), 0u);
        EXPECT_EQ(rows("Country"), 0u);
        EXPECT_EQ(rows("SavedCartItem"), 1u) << "saved carts are kept";
        EXPECT_EQ(properties->mode(), row.modeAfter);
        // The whole list is compared: in the rows that also switch the mode, this happens without
        // an appModeChangeRequested being heard.
        EXPECT_EQ(heard, (Lines{"appModeBrisolaAirChanged", "resetSoftwareDataRequested keeping data"}));
        EXPECT_EQ(calls.back(), "monitor stop");
    }
}

// A directory that cannot be deleted (here one inside the installation
// folder, which is never touched) does not stop the stock from being erased.
TEST_F(ModeChange, AnUndeletablePictureFolderDoesNotStopTheErasing) {
    configure(BOUND, "app_mode=mode_standard\n", true, false, false);
    properties->updateModeSettings(false, false, true);
    withDatabase();
    // A second properties object serves the asset resolver alone, so the redirected storage does
    // not touch the properties whose mode settings are under test. The resolver is mapped after
    // configure(), which maps one of its own.
    auto inside = std::make_shared<mobile::service::local::ApplicationPropertiesImpl>();
    inside->load();
    inside->enableDataMode(folder / "app/storage");
    auto assets = std::make_shared<mobile::util::AssetResolver>(inside);
    injector.mapValue(assets);
    auto pictures = assets->getUserDirectories().front();
    std::filesystem::create_directories(pictures);
    store->createRecords({std::make_shared<d::Store>("1 Main Street", "Demo")});
    settle();
    send(AppModeEvent::APP_MODE_BRISOLA_AIR_CHANGED);
    settle();
    EXPECT_TRUE(std::filesystem::exists(pictures));
    EXPECT_EQ(rows("Store"), 0u);
    EXPECT_EQ(heard, (Lines{"appModeBrisolaAirChanged", "resetSoftwareDataRequested keeping data"}));
}

}  // namespace
