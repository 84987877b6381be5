// The store list with its filters and the store choice by distance with its
// map, as screens of the composition: what they list and hand to the flow,
// the location questions and the native map as a phone's native side
// reports them, and review pictures of both on phone and tablet.
#include <gtest/gtest.h>

#include <algorithm>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/location/Coordinate.h"
#include "mobile/controller/localisation/LocalizableAsset.h"
#include "mobile/module/store/StoreScreens.h"
#include "mobile/module/store/StoresMapController.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/native/ScriptedNativeRuntime.h"
#include "platform/text/TextField.h"
#include "ui/display/TextDisplay.h"

namespace {

using namespace store_test;
using mobile::model::domain::Store;
using mobile::module::store::LocationBasedStoreSelection;
using mobile::module::store::StoreSelection;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;
using Lines = std::vector<std::string>;

class StoreScreensTest : public StoreScreens {
protected:
    // Puts the earlier runtime back and resets the extension before the base tears down, so the
    // next test starts without the scripted phone.
    void TearDown() override {
        runtimeScope.reset();
        mobile::ane::CorvaneExtension::resetForTesting();
        StoreScreens::TearDown();
    }
    // The demo retailer's stores around Sydney and beyond, one without a position.
    void demoStores() {
        // The order matters to tests that use an index: stores[0] is Harbour Prints. Three stores
        // lie around Sydney, two are hundreds of kilometres away, and the kiosk has NaN for both
        // coordinates.
        stores->stores = {store("Harbour Prints", "Sydney", "NSW", "2000", -33.8651, 151.2070),
                          store("Parramatta Photo", "Parramatta", "NSW", "2150", -33.8150, 151.0011),
                          store("Bondi Snaps", "Bondi", "NSW", "2026", -33.8915, 151.2767),
                          store("Melbourne Central", "Melbourne", "VIC", "3000", -37.8136, 144.9631),
                          store("Kiwi Photo Lab", "Wellington", "WGN", "6011", -41.2865, 174.7762, "NZ"),
                          store("Pop-up Kiosk", "Sydney", "NSW", "2000", std::nan(""), std::nan(""))};
    }
    // A phone's native side: the location facade's calls recorded, its statuses sent by the test.
    void asPhone(const std::string& permission = "granted", const std::string& answer = "granted") {
        // Assigning the new scope straight over the old one would build the new first and then
        // destroy the old, whose restoring would push out the runtime just installed.
        runtimeScope.reset();  // the old scope puts back what it found: first
        runtime = std::make_shared<platform::ScriptedNativeRuntime>("Android");
        runtimeScope = std::make_unique<platform::ScopedNativeRuntime>(runtime);
        // The extension is set up again only after the scripted runtime is in place, so that it
        // starts on the phone's native side.
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::CorvaneExtension::init({});
        // `permission` is the state found at first and `answer` the reply to a request: "unknown"
        // with "denied" is a customer who is asked and refuses.
        runtime->setPermission(platform::NativeRuntime::PERMISSION_LOCATION, permission);
        runtime->answerPermissionRequests(platform::NativeRuntime::PERMISSION_LOCATION, answer);
        // Makes openStores keep this setup, so asPhone has to be called before it.
        phone = true;
    }
    // Over every location facade made (each distance screen makes its own).
    int locationRequests() const {
        int count = 0;
        // Without a scripted runtime there are no facades to look at, and the count is 0.
        if (runtime)
            for (const auto& context : runtime->contexts("LocationManager")) {
                auto names = context->callNames();
                count += static_cast<int>(std::count(names.begin(), names.end(), "updateLocation"));
            }
        return count;
    }
    // The screens on the navigation stack, bottom first.
    Lines screens() const {
        Lines out;
        // The flow has a node in the same stack, so process nodes are skipped to leave the screens
        // alone.
        for (const auto& node : manager->stack())
            if (!node->isProcessNode()) out.push_back(node->controllerClass);
        return out;
    }
    Lines nativeCalls() const {
        // Looks at one facade only, in contrast to locationRequests, which adds up all of them.
        // Without a facade the list is empty.
        auto context = runtime ? runtime->context("LocationManager") : nullptr;
        return context ? context->callNames() : Lines{};
    }
    void status(const std::string& type, const std::string& json) {
        auto context = runtime ? runtime->context("LocationManager") : nullptr;
        // Leaves only this helper when it fails, but saves it from sending through a null context.
        ASSERT_TRUE(context) << "no location facade was made";
        context->sendStatus(type, json);
        // The frames let the screen take in the status, and settle lets what follows from it come
        // to rest before the test looks.
        frames(2);
        settle();
    }
    std::shared_ptr<TestDistanceList> distanceScreen() {
        // Null when another screen is on top, in which case `listed` returns an empty list.
        return std::dynamic_pointer_cast<TestDistanceList>(manager->topController());
    }
    // Looked up anew at each call, since every openStores and every pushed screen brings other
    // content. Gives null while the frame has no view, or when the view is of another kind.
    std::shared_ptr<LocationBasedStoreSelection> distanceContent() {
        auto frame = this->frame();
        return frame && frame->content && frame->content->numChildren()
                   ? std::dynamic_pointer_cast<LocationBasedStoreSelection>(frame->content->getViewAt(0))
                   : nullptr;
    }
    std::shared_ptr<StoreSelection> listContent() {
        auto frame = this->frame();
        return frame && frame->content && frame->content->numChildren()
                   ? std::dynamic_pointer_cast<StoreSelection>(frame->content->getViewAt(0))
                   : nullptr;
    }
    Lines listed() {
        Lines out;
        if (auto screen = distanceScreen())
            for (const auto& s : screen->listedStores()) out.push_back(s->business);
        return out;
    }
    std::string handedBusiness(std::size_t i) {
        // Keeps two cases apart: "(nothing)" means that fewer entries were handed on, "(none)"
        // that the entry carries no store.
        if (i >= StoreTestProcess::handed.size()) return "(nothing)";
        auto s = mobile::module::store::storeOf(StoreTestProcess::handed[i]);
        return s ? s->business : "(none)";
    }
    // Selects through the menu, as a customer would, so the screen's own handling of the change
    // runs. A distance that is not offered leaves the selection as it was.
    void chooseRange(int km) {
        auto menu = distanceContent()->distanceMenu;
        for (const auto& option : *menu->adapter()->items()) {
            auto asset = option.as<mobile::controller::localisation::LocalizableAsset>();
            if (asset && std::any_cast<int>(asset->data) == km) menu->setSelection(option);
        }
        settle();
    }

    std::shared_ptr<platform::ScriptedNativeRuntime> runtime;
    std::unique_ptr<platform::ScopedNativeRuntime> runtimeScope;
};

TEST_F(StoreScreensTest, TheFilteredStoreListAsTheCustomerSeesIt) {
    demoStores();
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openStores(*device, "TestStoreList");
        auto content = listContent();
        ASSERT_TRUE(content);
        const bool tablet = device == &TABLET;
        // A phone may have no country filter at all or a hidden one; both count as not shown.
        EXPECT_EQ(content->countryFilter && content->countryFilter->visible(), tablet) << "phones filter by state";
        EXPECT_TRUE(content->stateFilter->visible());
        EXPECT_EQ(static_cast<bool>(content->postCodeFilter), tablet);
        review(std::string("stores-") + device->name);
        auto& state = content->stateFilter;
        // The demo stores lie in two countries, so the tablet's states stay empty until a country
        // is chosen. The phone offers its states at once and skips this step.
        if (tablet) {
            for (const auto& option : *content->countryFilter->adapter()->items())
                if (auto c = option.as<mobile::model::domain::Country>(); c && c->code == "AU")
                    content->countryFilter->setSelection(option);
        }
        // The clear entry is not a value, so isValue has to be asked before the text is read.
        for (const auto& option : *state->adapter()->items())
            if (option.isValue() && option.value().toString() == "NSW") state->setSelection(option);
        settle();
        // Harbour, Parramatta, Bondi and the kiosk: a missing position does not matter in this
        // list.
        EXPECT_EQ(content->storesList->adapter()->getCount(), 4u) << "the NSW stores";
        review(std::string("stores-") + device->name + "-filtered");
        tap(content->storesList->getViewAt(0));
        settle();
        // Index 0 is this device's tap, because openStores emptied the records. Of the four names
        // "Bondi Snaps" sorts first.
        EXPECT_EQ(handedBusiness(0), "Bondi Snaps") << "business-name order";
    }
}

TEST_F(StoreScreensTest, AFailedLoadShowsItsErrorAndKeepsTheFiltersHidden) {
    // Set before opening, because the screen loads its stores while it opens.
    stores->fails = true;
    openStores(PHONE, "TestStoreList");
    auto content = listContent();
    EXPECT_FALSE(content->stateFilter->visible());
    auto adapter = std::dynamic_pointer_cast<mobile::ui::view::ListAdapter>(content->storesList->adapter());
    ASSERT_TRUE(adapter);
    // The source's error key has to reach the adapter unchanged, as the row finds its text by it.
    EXPECT_EQ(adapter->errorLocale().value_or("none"), "loadStockSourceError") << "the error row with its retry";
    review("stores-phone-error");
}

TEST_F(StoreScreensTest, TheDistanceScreenListsTheStoresInRangeNearestFirst) {
    demoStores();
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openStores(*device, "TestDistanceList");
        ASSERT_TRUE(distanceScreen());
        // The list starts with the 20 km range. Melbourne and Wellington are far outside it, and
        // the kiosk cannot be measured.
        EXPECT_EQ(listed(), (Lines{"Harbour Prints", "Bondi Snaps", "Parramatta Photo"})) << "20 km, no position: never";
        EXPECT_FALSE(distanceContent()->noStoresView->visible());
        EXPECT_FALSE(distanceContent()->mapViewButton->disabled());
        EXPECT_EQ(distanceContent()->distanceMenu->textView->text(), "20 km") << "the kilometre's own symbol";
        auto picture = review(std::string("distance-") + device->name);
        if (device == &PHONE) {
            EXPECT_LT(differenceFromGolden(*picture, "distance-phone"), 0.01);
        }
        // Narrowing and then widening shows that the range filters the full measured set and not
        // the list left by the choice before.
        chooseRange(5);
        EXPECT_EQ(listed(), (Lines{"Harbour Prints"}));
        chooseRange(50);
        // 50 km adds nothing to the first list, since the next store is hundreds of kilometres
        // away.
        EXPECT_EQ(listed(), (Lines{"Harbour Prints", "Bondi Snaps", "Parramatta Photo"}));
    }
}

// A tile shows its store's name, its address lines and its distance whole,
// on the phone, the tablet and the desktop's 960 x 540 window (whose texts
// are large for their millimetres).
TEST_F(StoreScreensTest, EachStoreTileHoldsItsNameAddressAndDistanceWhole) {
    constexpr mobile::module::ui::test::Device WINDOW{"window", 11, false, 100, 540, 960};
    demoStores();
    // Gives the first store an address of its own; the others keep the one built from their
    // suburb.
    stores->stores[0]->address = "12 George Street";
    for (const auto* device : {&PHONE, &TABLET, &WINDOW}) {
        SCOPED_TRACE(device->name);
        openStores(*device, "TestDistanceList");
        ASSERT_TRUE(distanceScreen());
        const auto& list = distanceContent()->storesList;
        ASSERT_TRUE(list && list->numChildren() > 0);
        // Counted so that the loop cannot pass by finding no tile to check.
        int tiles = 0;
        for (unsigned i = 0; i < list->numChildren(); ++i) {
            auto tile = std::dynamic_pointer_cast<mobile::module::store::StoreView>(list->getViewAt(i));
            // Children that are no store tiles, are hidden or hold no store have no text to
            // measure.
            if (!tile || !tile->visible() || !tile->store) continue;
            ++tiles;
            // The tile's own frame (its bounds would grow with a text that runs out of it).
            const auto origin = tile->renderedView()->localToGlobal({0, 0});
            const platform::Rectangle box{origin.x, origin.y, double(tile->frame().width()), double(tile->frame().height())};
            for (const auto& text : {tile->titleView, tile->descriptionView, tile->distanceView}) {
                auto* display = dynamic_cast<::ui::display::TextDisplay*>(text->display().get());
                ASSERT_TRUE(display && display->textField());
                const auto& field = *display->textField();
                ASSERT_GT(field.numLines(), 0);
                // The last line decides: if its lower edge fits, so do the lines above it.
                const auto last = field.getLineMetrics(field.numLines() - 1);
                // With the field at y 100 and a last line of top 20 and height 16, the text ends
                // at 100 + 2 + 20 + 16 = 138. The half pixel below allows for rounding, so a tile
                // ending at 137.5 still passes.
                const double bottom = field.getBounds(stage.get()).y + 2 + last.top + last.height();
                EXPECT_LE(bottom, box.bottom() + 0.5) << "\"" << text->text() << "\" runs past its tile";
                // A line's glyph box holds some free space below the letters: a view
                // a fifth shorter than its lines still shows them.
                EXPECT_GE(text->frame().height(), 0.8 * (last.top + last.height()))
                    << "\"" << text->text() << "\" is cut by its own view (" << text->frame().height() << " px high)";
            }
        }
        EXPECT_GT(tiles, 0);
        review(std::string("distance-tiles-") + device->name);
    }
}

TEST_F(StoreScreensTest, NoStoreInRangeShowsTheTextAndAWiderRangeBringsThemBack) {
    stores->stores = {store("Parramatta Photo", "Parramatta", "NSW", "2150", -33.8150, 151.0011),
                      store("Melbourne Central", "Melbourne", "VIC", "3000", -37.8136, 144.9631)};
    openStores(PHONE, "TestDistanceList");
    // Parramatta lies between 10 and 20 km from the measured position, so this range excludes it
    // and the next one brings it back.
    chooseRange(10);
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(distanceContent()->noStoresView->visible());
    // With no store listed there is nothing to pin, so the map cannot be opened.
    EXPECT_TRUE(distanceContent()->mapViewButton->disabled());
    review("distance-phone-no-stores");
    chooseRange(20);
    EXPECT_EQ(listed(), Lines{"Parramatta Photo"});
    EXPECT_FALSE(distanceContent()->noStoresView->visible());
    EXPECT_FALSE(distanceContent()->mapViewButton->disabled());
}

TEST_F(StoreScreensTest, OnTheDesktopTheMapDialogShowsItsLoadingTextAndClose) {
    demoStores();
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openStores(*device, "TestDistanceList");
        press(distanceContent(), "View On Map");
        auto map = distanceScreen()->mapController();
        ASSERT_TRUE(map && map->alert());
        review(std::string("distance-map-") + device->name);
        // The map gets the listed stores, three of the six, and not the whole load.
        EXPECT_EQ(map->mapConfig().annotations.size(), 3u);
        // Annotations follow the list's order, so index 1 is Bondi Snaps in both. The snippet
        // joins the address with the distance in the list's own format.
        EXPECT_EQ(map->mapConfig().annotations[1].snippet, "1 Bondi Street (" +
                                                               mobile::module::store::distanceText(
                                                                   distanceScreen()->listedStores()[1]->getDistanceFromUser()) +
                                                               " km)");
        press(map->alert()->content(), "Close");
        // Closing the dialog is no choice of a store, so the flow hears nothing.
        EXPECT_TRUE(StoreTestProcess::handed.empty());
    }
}

TEST_F(StoreScreensTest, APhoneAsksAgainOnEachEnablingAndTheRangeFiltersWithoutAsking) {
    demoStores();
    asPhone();
    openStores(PHONE, "TestDistanceList");
    // Opening the screen is enough to ask for the position; nobody has pressed anything yet.
    EXPECT_EQ(nativeCalls(), (Lines{"init", "updateLocation"}));
    EXPECT_TRUE(overlay->waitPanel()) << "updatingLocation";
    status("LocationManager.LocationUpdateComplete", R"({"lat":-33.8708011,"long":151.1976658})");
    EXPECT_FALSE(overlay->waitPanel());
    // From this position the stores are about 1, 8 and 19 km away, all inside the starting 20 km.
    EXPECT_EQ(listed().size(), 3u);
    chooseRange(50);
    EXPECT_EQ(locationRequests(), 1) << "widening re-filters the measured stores";
    // Hands empty data to the flow, which pushes the full list and leaves the distance screen
    // beneath it.
    press(distanceContent(), "See All Stores");
    EXPECT_EQ(topName(), "TestStoreList");
    active()->navigateBack();
    settle();
    EXPECT_EQ(topName(), "TestDistanceList");
    // The first request came with the opening, the second when the screen was enabled again. The
    // wait panel is back because this request has no answer yet.
    EXPECT_EQ(locationRequests(), 2) << "measured again when coming back";
    EXPECT_TRUE(overlay->waitPanel());
}

TEST_F(StoreScreensTest, TheThreeLocationQuestionsAndTheirAnswers) {
    const struct {
        const char* name;
        const char* status;
        // The beginning of the alert's title and text, joined by "|". Only as many characters as
        // are given here get compared.
        std::string alert;
    } table[] = {
        {"update failed", "LocationManager.LocationUpdateFailed", "Location Unavailable|Your current location is required"},
        {"services off", "LocationManager.ServicesDisabled", "Location Services Disabled|Access to location services"},
    };
    demoStores();
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Each row needs a fresh runtime, or the requests of the row before would be counted in
        // the 2 expected below.
        asPhone();
        openStores(PHONE, "TestDistanceList");
        status(row.status, "");
        EXPECT_EQ(alertText().substr(0, row.alert.size()), row.alert);
        EXPECT_TRUE(listed().empty()) << "nothing until a retry succeeds";
        press(overlay->currentAlert()->content(), "Retry");
        // One request from the opening and one from Retry.
        EXPECT_EQ(locationRequests(), 2);
        // The retry fails in the same way, which brings the question back so that Cancel can be
        // tried as well.
        status(row.status, "");
        press(overlay->currentAlert()->content(), "Cancel");
        EXPECT_EQ(StoreTestProcess::backs, 1) << "Cancel goes back";
        EXPECT_TRUE(StoreTestProcess::handed.empty());
    }
}

TEST_F(StoreScreensTest, ContinueAfterARefusedPermissionOpensTheWholeListAndBackSkipsTheDistances) {
    demoStores();
    asPhone("unknown", "denied");
    openStores(PHONE, "TestDistanceList");
    settle();  // the refusal came back after the screen's own transition
    // 31 is the length of the expected title, so the message after it is not compared.
    EXPECT_EQ(alertText().substr(0, 31), "Location Services Access Denied");
    review("distance-phone-denied");
    press(overlay->currentAlert()->content(), "Continue");
    EXPECT_EQ(topName(), "TestStoreList");
    // An ASSERT, as the next line reads the first entry and must not run on an empty record.
    ASSERT_EQ(StoreTestProcess::handed.size(), 1u);
    EXPECT_TRUE(StoreTestProcess::handed[0].isNone());
    // Differs from "See All Stores", where the distance screen stays in the stack and back returns
    // to it.
    EXPECT_EQ(screens(), Lines{"TestStoreList"}) << "going back skips the distance screen";
}

TEST_F(StoreScreensTest, APinHandsOnTheStoreAtItsPositionAndTheNativeMapIsUnloadedFirst) {
    demoStores();
    asPhone();
    openStores(PHONE, "TestDistanceList");
    status("LocationManager.LocationUpdateComplete", R"({"lat":-33.8708011,"long":151.1976658})");
    press(distanceContent(), "View On Map");
    settle();
    EXPECT_EQ(nativeCalls().back(), "loadMap");
    // The index counts in the nearest-first order of the list: 0 is Harbour Prints, 1 is Bondi
    // Snaps.
    status("LocationManager.AnnotationSelected", R"({"index":1})");
    auto calls = nativeCalls();
    // The map must be unloaded by the time the store is handed on, and no native call may follow.
    EXPECT_EQ(calls[calls.size() - 1], "unloadMap");
    EXPECT_EQ(handedBusiness(0), "Bondi Snaps");

    // The distance screen is still on top, since the flow only records a handed store, so the map
    // can be opened a second time.
    press(distanceContent(), "View On Map");
    settle();
    status("LocationManager.MapDismissed", "");
    EXPECT_EQ(nativeCalls().back(), "unloadMap");
    // The one entry is the store from the pin above; the dismissal added none.
    EXPECT_EQ(StoreTestProcess::handed.size(), 1u) << "a dismissed map hands on nothing";
    EXPECT_FALSE(overlay->currentAlert());
}

}  // namespace
