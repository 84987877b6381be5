// The edition switch: what it replaces, and that any other retailer keeps
// the standard application exactly as the modules mapped it.
#include "mobile/module/integrations/talgrove/DoTalgroveMappingCommand.h"

#include <gtest/gtest.h>

#include "mobile/model/Account.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/Stock.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/checkout/CheckoutFixtures.h"
#include "mobile/module/integrations/talgrove/checkout/TGOrderCreator.h"
#include "mobile/module/integrations/talgrove/service/TGOrderServiceImpl.h"
#include "mobile/module/integrations/talgrove/TalgroveDoubles.h"
#include "mobile/module/integrations/talgrove/account/services/TGAccountServiceImpl.h"
#include "mobile/module/integrations/talgrove/controller/TGPostCheckoutCommands.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGNavProcessMapperImpl.h"
#include "mobile/module/integrations/talgrove/events/TGPostCheckoutActionEvent.h"
#include "mobile/module/navigation/NavProcessMapper.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/SideMenuController.h"
#include "mobile/module/payment/OrderCommands.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/ui/ScopedAppFolder.h"
#include "platform/native/OutsideExtensions.h"

namespace {

using namespace talgrove_test;
namespace tg = mobile::module::integrations::talgrove;
using mobile::module::navigation::NavProcessMapper;
using mobile::module::navigation::NavProcessMapperImpl;
using mobile::service::events::OrderServiceResponseEvent;
using Event = tg::TGPostCheckoutActionEvent;

// Fills an injector and a command map as the standard modules would, runs the edition switch on
// them and checks which mappings were replaced and which still stand. The doubles do almost
// nothing, since the tests look at which object or class a key gives and not at its work. The
// retailer's name in the properties decides the outcome, so one test tries names that must change
// nothing and another runs with the name the properties start with. The status bar is reached
// through the platform's extensions, where a recorder takes its place. The process name mapper is
// tested on its own at the end.
class RecordedStatusBar : public platform::ApplicationServices {
public:
    std::vector<std::string> calls;
    void setStatusBarStyle(int style) override { calls.push_back("style " + std::to_string(style)); }
    void setStatusBarColor(std::uint32_t rgb) override { calls.push_back("colour " + std::to_string(rgb)); }
};

// Needs no behaviour: the tests compare the pointer to this one object to see whether the standard
// service is still mapped.
class StandardOrders : public mobile::service::remote::OrderService {
public:
    void setOrder(const platform::Value&) override {}
    void recreateOrder(int, const platform::Value&) override {}
    void checkOrderPaymentStatus(int) override {}
};

// Mapped by class and not as a shared object, so the tests recognise it by its type. Its null
// order is never used, as no test here creates an order.
class StandardCreator : public mobile::model::transient::OrderCreator {
public:
    std::shared_ptr<mobile::model::transient::Order> createOrder(bool) override { return nullptr; }
    std::vector<::model::IPromotionPtr> applyPromotion(mobile::model::transient::Order&,
                                                       const std::vector<::model::IPromotionPtr>&) override {
        return {};
    }
};

class Connected : public mobile::model::ConnectionStatus {
public:
    bool hasConnection() const override { return true; }
};

class EditionSwitch : public ::testing::Test {
protected:
    // The standard mappings must all be in place before the switch runs; otherwise a test could
    // not tell a replaced mapping from one that was never there.
    void SetUp() override {
        injector.mapValue(bus);
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        injector.mapValue<mobile::service::remote::Connection>(std::make_shared<RecordingConnection>());
        injector.mapValue<mobile::service::remote::BackendProperties>(
            std::make_shared<mobile::service::remote::test::TestBackendProperties>());
        injector.mapValue<mobile::model::ConnectionStatus>(std::make_shared<Connected>());
        injector.mapSingleton<mobile::model::Stock>();
        injector.mapSingleton<mobile::model::Account>();
        injector.mapSingleton<mobile::model::GuestAccount>();
        // As the navigation, account and payment modules map them.
        injector.mapSingletonOf<NavProcessMapper, NavProcessMapperImpl>();
        injector.mapValue<mobile::service::remote::AccountService>(standardService);
        injector.mapValue<mobile::service::remote::OrderService>(standardOrders);
        injector.mapClass<mobile::model::transient::OrderCreator, StandardCreator>();
        // What the order creator reads.
        cart_test::mapCartServices(injector);
        // Mapped again after mapCartServices, so that whatever the helper maps, the switch reads
        // the properties whose name the tests change.
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        injector.mapSingleton<mobile::model::ShoppingCart>();
        injector.mapValue<mobile::controller::navDef::LogisticChoices>(std::make_shared<checkout_test::HeldChoices>());
        // This is the mapping the edition has to remove. Without it, finding no such command after
        // the switch would prove nothing.
        commands.mapEvent<mobile::module::payment::SetOrderResponseCommand, OrderServiceResponseEvent>(
            OrderServiceResponseEvent::SET_ORDER_RESPONSE);
    }
    // Executes the command directly, so no event has to be mapped to it and the mapping count is
    // left alone.
    void runSwitch() { commands.execute<tg::DoTalgroveMappingCommand, platform::Event>(); }
    // Asks for this command under this event type; another command answering the same event would
    // not count.
    bool answersSentOrders() const {
        return commands.hasEventCommand<mobile::module::payment::SetOrderResponseCommand, OrderServiceResponseEvent>(
            OrderServiceResponseEvent::SET_ORDER_RESPONSE);
    }
    // The rows of the side menu, the uploads menu, the prints editor and the
    // home flow with its screen (the classes they give are the composition's
    // tests').
    bool mapsTrimmedScreens() const {
        using mobile::module::navigation::NavProcess;
        using mobile::module::navigation::NavViewController;
        // hasMapping only asks whether a key is known and creates no screen, so the screens' own
        // needs do not have to be mapped. One missing row makes the whole answer false.
        return injector.hasMapping<mobile::module::ui::SideMenuController>() &&
               injector.hasMapping<NavViewController>("UploadsController") &&
               injector.hasMapping<NavViewController>("PrintsSelectionController") &&
               injector.hasMapping<NavViewController>("TGHomeScreenController") && injector.hasMapping<NavProcess>("TGHomeProcess");
    }
    // True only when both commands are mapped, so a half-made reset does not pass.
    bool resetsGuests() const {
        return commands.hasEventCommand<tg::TGPostCheckout, Event>(Event::TG_RESET_USER) &&
               commands.hasEventCommand<tg::TGCreateEmptyCustomer, Event>(Event::TG_EMPTY_CUSTOMER_CREATION_REQUIRED);
    }

    mobile::ui::test::ScopedAppFolder app;
    std::shared_ptr<RecordedStatusBar> statusBar = std::make_shared<RecordedStatusBar>();
    // Takes statusBar as an argument, so it must be declared after it: members are initialised in
    // the order of their declaration.
    platform::ScopedOutsideExtensions extensions{platform::OutsideExtensions::Set{false, nullptr, nullptr, statusBar, nullptr}};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    // Refers to the bus and the injector, so both are declared before it and outlive it.
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<EditionProperties> properties = std::make_shared<EditionProperties>();
    std::shared_ptr<mobile::service::remote::AccountService> standardService =
        std::make_shared<account_test::RecordedAccountService>();
    std::shared_ptr<mobile::service::remote::OrderService> standardOrders = std::make_shared<StandardOrders>();
};

// The name must match exactly: other capitals, a space at either end, a line break, a missing
// letter, an empty name and no name at all leave the standard application in place.
TEST_F(EditionSwitch, AnyOtherRetailerNameLeavesEveryMappingAsTheModulesSetThem) {
    const std::optional<std::string> names[] = {"Talgrove", "TALGROVE", "talgrove ", " talgrove", "talgrove\n",
                                                "talgrov", "",         "demo",      std::nullopt};
    // The mapper and the count are taken once, before the first run. The same injector serves all
    // nine names, so a change made by one of them would show in the rounds after it too.
    auto mapper = injector.get<NavProcessMapper>();
    const auto mappings = commands.mappingCount();
    for (const auto& name : names) {
        SCOPED_TRACE(name.value_or("<none>"));
        properties->name = name;
        runSwitch();
        EXPECT_EQ(injector.get<NavProcessMapper>(), mapper);
        EXPECT_EQ(injector.get<mobile::service::remote::AccountService>(), standardService);
        // The edition's own class is asked for as well, since it could be mapped without the
        // general key being replaced.
        EXPECT_FALSE(injector.hasMapping<tg::TGAccountServiceImpl>());
        EXPECT_EQ(injector.get<mobile::service::remote::OrderService>(), standardOrders);
        EXPECT_TRUE(std::dynamic_pointer_cast<StandardCreator>(injector.get<mobile::model::transient::OrderCreator>()));
        EXPECT_FALSE(mapsTrimmedScreens());
        EXPECT_TRUE(answersSentOrders());
        EXPECT_FALSE(resetsGuests());
        // The count would also reveal an added or removed command that the checks above do not
        // name.
        EXPECT_EQ(commands.mappingCount(), mappings);
        EXPECT_TRUE(statusBar->calls.empty()) << "the status bar stays as the core set it";
    }
}

// The name is not set here, so the switch runs with the one the properties start with.
TEST_F(EditionSwitch, TheEditionReplacesItsKeysAndCommandsAndBrandsTheStatusBar) {
    runSwitch();
    auto mapper = injector.get<NavProcessMapper>();
    EXPECT_TRUE(std::dynamic_pointer_cast<tg::TGNavProcessMapperImpl>(mapper));
    auto service = injector.get<mobile::service::remote::AccountService>();
    EXPECT_TRUE(std::dynamic_pointer_cast<tg::TGAccountServiceImpl>(service));
    EXPECT_EQ(service, injector.get<mobile::service::remote::AccountService>()) << "one shared service";
    // The general key and the edition's class must lead to the same object. With two objects,
    // whatever one of them held would be missing from the other.
    EXPECT_EQ(std::dynamic_pointer_cast<tg::TGAccountServiceImpl>(service), injector.get<tg::TGAccountServiceImpl>());
    auto orders = injector.get<mobile::service::remote::OrderService>();
    EXPECT_TRUE(std::dynamic_pointer_cast<tg::TGOrderServiceImpl>(orders));
    EXPECT_EQ(orders, injector.get<mobile::service::remote::OrderService>()) << "one shared service";
    EXPECT_EQ(std::dynamic_pointer_cast<tg::TGOrderServiceImpl>(orders), injector.get<tg::TGOrderServiceImpl>());
    auto creator = injector.get<mobile::model::transient::OrderCreator>();
    EXPECT_TRUE(std::dynamic_pointer_cast<tg::TGOrderCreator>(creator));
    // Unlike the standard creator, which is mapped by class, the edition's is one object for
    // everyone who asks.
    EXPECT_EQ(creator, injector.get<mobile::model::transient::OrderCreator>()) << "one shared creator";
    EXPECT_FALSE(answersSentOrders()) << "the web-shop checkout takes the answer to a sent order";
    EXPECT_TRUE(resetsGuests());
    EXPECT_TRUE(mapsTrimmedScreens()) << "side menu, uploads menu, prints editor and home";
    // The recorder writes the colour as a decimal number, so 0x005BAB is expected as "colour
    // 23467". Comparing the list fixes the order, colour before style, and allows no further call.
    EXPECT_EQ(statusBar->calls, (std::vector<std::string>{"colour " + std::to_string(0x005BAB), "style 3"}));
}

TEST(TGNavProcessMapper, GivesTheEditionsLoginCartAndHomeFlowsAndEveryOtherClassItself) {
    tg::TGNavProcessMapperImpl mapper;
    // Besides the three replaced names, the table holds the edges: a name that is already the
    // edition's is not prefixed twice, "loginprocess" stays as it is because capitals count, and
    // an empty name gives no class.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"LoginProcess", "TGLoginProcess"}, {"HomeProcess", "TGHomeProcess"}, {"CheckoutProcess", "CheckoutProcess"},
        {"AccountProcess", "AccountProcess"}, {"TGLoginProcess", "TGLoginProcess"},
        {"loginprocess", "loginprocess"},    {"", std::nullopt},
        {"CartProcess", "TGCartProcess"},    {"TGCartProcess", "TGCartProcess"},
    };
    // The asked name is added to the message, as all cases share this one line.
    for (const auto& [asked, given] : cases) EXPECT_EQ(mapper.classForProcess(asked), given) << asked;
}

}  // namespace
