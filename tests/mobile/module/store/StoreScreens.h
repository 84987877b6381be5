/*
 * Runs the two store selection bases inside a real navigation flow, over a source whose stores the
 * test sets. A test fills `stores` and calls openStores, which puts the source, both screens and a
 * small flow into the injector and makes the flow current; its start then pushes the named screen.
 * The screens fetch the source from the injector, and what they hand on ends in the flow's static
 * records, where the test reads it. Those records outlive a composition, so openStores clears them
 * before each opening.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/model/domain/Store.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/retailers/RetailScreens.h"
#include "mobile/module/store/LocationBasedStoreSelectionController.h"
#include "mobile/module/store/StoreSelectionController.h"
#include "mobile/ui/IDataSource.h"

namespace store_test {

// A source that answers at once with its stores, or with an error.
class FixedStores : public mobile::ui::IDataSource {
public:
    std::vector<std::shared_ptr<mobile::model::domain::Store>> stores;
    bool fails = false;
    int loads = 0;
    std::optional<std::string> loadingLocale() const override { return std::string("pleaseWaitStoresAreLoaded"); }
    // Answers before it returns, so a caller must be ready for its callback to run inside the
    // call. This also leaves nothing for cancel to stop.
    bool load(const mobile::ui::LoadCallback& done) override {
        ++loads;
        if (fails) (*done)(mobile::ui::DataList(), std::string("loadStockSourceError"));
        else (*done)(mobile::ui::DataList::of(stores), std::nullopt);
        return false;
    }
    void cancel(const mobile::ui::LoadCallback&) override {}
};

// The two bases with that source, as their subclasses use them.
class TestStoreList : public mobile::module::store::StoreSelectionController {
public:
    BRISOLA_NAV_CLASS(TestStoreList, StoreSelectionController)
    using StoreSelectionController::StoreSelectionController;

protected:
    mobile::ui::IDataSourcePtr getStoresSource() override { return injector().get<FixedStores>(); }
    void setupCustomContent() override {
        // The title view is optional, hence the check; the description is expected to exist in
        // each layout.
        if (storeSelection()->titleView) storeSelection()->titleView->setText("Find your store");
        storeSelection()->descriptionView->setText("Choose the store where you collect your prints.");
    }
};

class TestDistanceList : public mobile::module::store::LocationBasedStoreSelectionController {
public:
    BRISOLA_NAV_CLASS(TestDistanceList, LocationBasedStoreSelectionController)
    using LocationBasedStoreSelectionController::LocationBasedStoreSelectionController;

protected:
    mobile::ui::IDataSourcePtr getStoresSource() override { return injector().get<FixedStores>(); }
};

// A flow that shows one of them and remembers what they hand it.
class StoreTestProcess : public mobile::module::navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(StoreTestProcess, NavProcess)
    using NavProcess::NavProcess;
    void start() override { push(screen); }
    void continueWithData(const mobile::module::navigation::NavData& data = {}) override {
        handed.push_back(data);
        // Empty data from the distance list is the wish to see all stores and opens the full list.
        // A handed store is only recorded, and the screen stays where it is.
        if (data.isNone() && topController() && topController()->isKindOf("TestDistanceList")) push("TestStoreList");
    }
    // Back from the list pushed over the distances pops it; any other back is counted.
    void navigateBack() override {
        // Counted before the check, so a back that pops the list raises the number too.
        ++backs;
        // When the flow began with the store list there is no distance screen beneath it, so
        // nothing is popped.
        if (topController() && topController()->isKindOf("TestStoreList") && screen != "TestStoreList") pop();
    }

    // Static because the flow is created through its mapped class and a test holds no pointer to
    // it.
    static inline int backs = 0;
    static inline std::string screen;
    static inline std::vector<mobile::module::navigation::NavData> handed;
};

// The store screens in the composition of a bound build, over FixedStores.
class StoreScreens : public retail_test::RetailScreens {
protected:
    // Can be called several times in one test, for instance once per device; the flow's records
    // begin anew each time, while `stores` keeps its content.
    void openStores(const mobile::module::ui::test::Device& device, const char* screen) {
        // The native extension as a desktop run configures it, unless a test made a phone of it.
        if (!phone) {
            mobile::ane::CorvaneExtension::resetForTesting();
            mobile::ane::CorvaneExtension::init({});
        }
        open(device, "mode_byod_kiosk");
        stock->addCountry("Australia", "AU");
        stock->addCountry("New Zealand", "NZ");
        injector->mapValue(stores);
        mobile::module::navigation::mapScreen<TestStoreList>(*injector);
        mobile::module::navigation::mapScreen<TestDistanceList>(*injector);
        mobile::module::navigation::mapProcess<StoreTestProcess>(*injector);
        // Must be set before setCurrentProcess, as the flow's start reads it to know what to push.
        StoreTestProcess::screen = screen;
        StoreTestProcess::handed.clear();
        StoreTestProcess::backs = 0;
        manager->setCurrentProcess("StoreTestProcess", false, true);
        settle();
    }
    // Builds the address from the suburb: "Bondi" gives "1 Bondi Street", which the map's snippet
    // is later compared with. A code other than "AU" is named New Zealand.
    static std::shared_ptr<mobile::model::domain::Store> store(const std::string& business, const std::string& suburb,
                                                             const std::string& state, const std::string& postCode,
                                                             double latitude, double longitude,
                                                             const std::string& code = "AU") {
        auto s = std::make_shared<mobile::model::domain::Store>(
            "1 " + suburb + " Street", business, code == "AU" ? "Australia" : "New Zealand", code);
        s->suburb = suburb;
        s->state = state;
        s->postCode = postCode;
        s->latitude = latitude;
        s->longitude = longitude;
        return s;
    }

    std::shared_ptr<FixedStores> stores = std::make_shared<FixedStores>();
    // Set by a test that has configured the extension itself. openStores then leaves that setup
    // alone instead of resetting it.
    bool phone = false;
};

}  // namespace store_test
