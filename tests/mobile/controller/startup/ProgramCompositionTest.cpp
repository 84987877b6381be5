// The program's own composition (the module list main hands the
// application) on a headless stage, with only the backend's side of the
// start-up answered by the test: what it asks the injector for is mapped,
// and the services the screens share are the ones the pipeline fills.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mobile/controller/startup/StartupFixture.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/module/ApplicationModule.h"
#include "mobile/module/cart/view/CartControllerImpl.h"
#include "mobile/module/payment/summary/SummaryController.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/Injector.h"
#include "support/OptionalLookups.h"

namespace mobile_test {
namespace {

using mobile::service::local::LocalPersistenceEvent;

// The price display the cart and the order summary were given.
struct CartPrices : mobile::module::cart::CartControllerImpl {
    using CartControllerImpl::CartControllerImpl;
    std::string show(double price) const { return generalSettingResolver ? generalSettingResolver->getDisplayPrice(price) : "none"; }
};
struct SummaryPrices : mobile::module::payment::OrderSummaryController {
    using OrderSummaryController::OrderSummaryController;
    std::string show(double price) const { return generalSettingResolver ? generalSettingResolver->getDisplayPrice(price) : "none"; }
};

class ProgramComposition : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        modules = std::make_shared<mobile::module::ApplicationModule>();
    }
    platform::Injector& injector() { return app->context()->injector(); }
    platform::Injector::MissRecorder misses;
};

TEST_F(ProgramComposition, StartingAsksForNoServiceThatIsNotOptional) {
    build();
    invoke();
    ASSERT_TRUE(saw("startupComplete"));
    EXPECT_EQ(test_support::unexpectedMisses(misses.misses()), std::vector<std::string>{})
        << "asked for and never mapped";
}

TEST_F(ProgramComposition, TheFirstCompleteStockGivesTheDesignerItsPaletteBackgrounds) {
    build();
    invoke();
    ASSERT_TRUE(saw("stockComplete"));
    auto backgrounds = injector().get<mobile::model::Stock>()->backgrounds();
    ASSERT_TRUE(backgrounds);
    ASSERT_EQ(backgrounds->size(), 79u);
    EXPECT_EQ(backgrounds->back()->color, "0xeabd94");
}

// A retailer whose symbol goes on the right, with three decimals: the
// loaded settings reach the price display of the cart and of the summary.
TEST_F(ProgramComposition, TheRetailersCurrencyFormatReachesTheCartAndTheSummary) {
    build();
    invoke();
    auto settings = std::make_shared<mobile::model::domain::GeneralSettings>();
    settings->currencySymbol = " kr";
    settings->currencySymbolRight = true;
    settings->currencyDecimalPlaces = 3;
    injector().get<mobile::service::local::LocalPersistence>()->createRecord(settings);
    settle();
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_UPDATED);
    settle();
    ASSERT_EQ(injector().get<mobile::model::Stock>()->generalSettings()->currencySymbol, " kr");
    const std::string expected = "12.500 kr";
    EXPECT_EQ(injector().get<mobile::util::GeneralSettingResolver>()->getDisplayPrice(12.5), expected);
    EXPECT_EQ(injector().instantiate<CartPrices>()->show(12.5), expected);
    EXPECT_EQ(injector().instantiate<SummaryPrices>()->show(12.5), expected);
}

}  // namespace
}  // namespace mobile_test
