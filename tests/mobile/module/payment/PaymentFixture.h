/*
 * Runs payment screens against recorded services, so a test plays the backend by hand. A test
 * calls compose(), then configure() and order(), then open(), which starts a flow holding a single
 * screen. The services only write what they were asked into one shared Calls record; nothing moves
 * on until the test dispatches a reply with answerSetOrder(), answer() or answerFault(), each of
 * which settles the composition afterwards. Web views made meanwhile are collected in a list, and
 * the flow counts what the screen reports back.
 */
#pragma once

// The payment module as it runs in the composition (on the virtual clock,
// pinned phone or tablet, the application's English texts), over a
// recording order and payment service whose answers the test gives, a fake
// web view whose addresses the test scripts, and a cart with one order.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ReviewPicture.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/payment/PaymentMethod.h"
#include "mobile/controller/navDef/FlowFixture.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/OrderService.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/remote/Server.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "mobile/ui/ReviewPictures.h"
#include "platform/io/Folders.h"
#include "platform/web/FakeWebView.h"

namespace payment_test {

using mobile::controller::navDef::PaymentMethod;
using mobile::module::navigation::NavData;
using mobile::module::ui::test::Device;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;
using platform::Value;
using Lines = std::vector<std::string>;

// What the order and payment services were asked, one line per call
// ("setOrder", "recreateOrder 12", "checkOrderPaymentStatus 12",
// "insertWindcaveRecord", ...), with the last arguments.
struct Calls {
    // Both services append here, so the list also shows the order of calls between them.
    Lines lines;
    // Overwritten by each call that records an argument, whether that is an order, a token or a
    // bare id; checkOrderPaymentStatus leaves the earlier value in place.
    Value lastOrder;
};

// Sends no reply of its own. A screen that has called it stays waiting until the test answers.
class RecordedOrderService : public mobile::service::remote::OrderService {
public:
    explicit RecordedOrderService(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void setOrder(const Value& order) override {
        calls_->lines.push_back("setOrder");
        calls_->lastOrder = order;
    }
    void recreateOrder(int previousOrderId, const Value& order) override {
        calls_->lines.push_back("recreateOrder " + std::to_string(previousOrderId));
        calls_->lastOrder = order;
    }
    void checkOrderPaymentStatus(int orderId) override {
        calls_->lines.push_back("checkOrderPaymentStatus " + std::to_string(orderId));
    }

private:
    std::shared_ptr<Calls> calls_;
};

// The recorded names differ from the methods' names: setPayPalCheckout, for example, is logged as
// "requestSetExpressCheckout". Expected lists must use the recorded ones.
class RecordedPaymentService : public mobile::service::remote::PaymentService {
public:
    explicit RecordedPaymentService(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void setVCSCheckout(const Value& o) override { record("insertVCSRecord", o); }
    void setQuickpayCheckout(const Value& o) override { record("insertQuickpayRecord", o); }
    void setQuickpayV10Checkout(const Value& o) override { record("insertQuickpay10Record", o); }
    void setDIBSCheckout(const Value& o) override { record("insertDIBSRecord", o); }
    void setWindcaveCheckout(const Value& o) override { record("insertWindcaveRecord", o); }
    void setPayPalCheckout(const Value& o) override { record("requestSetExpressCheckout", o); }
    void getPayPalDetails(const std::string& token) override { record("requestGetExpressCheckoutDetails", Value(token)); }
    void doPayPalPayment(const Value& o) override { record("requestDoExpressCheckoutPayment", o); }
    void processPayAtStore(int id) override { record("processPayAtStoreOrder", Value(id)); }
    void processZeroOrder(int id) override { record("processZeroOrder", Value(id)); }

private:
    // Name and argument are stored together, so lastOrder belongs to the last line just after any
    // payment call.
    void record(const char* name, const Value& o) {
        calls_->lines.push_back(name);
        calls_->lastOrder = o;
    }
    std::shared_ptr<Calls> calls_;
};

// Fixed loopback addresses, so that addresses built from them are the same on every run.
class FixedServer : public mobile::service::remote::Server {
public:
    std::string baseUrl() const override { return "https://127.0.0.1:9/quenlowPHP/8/"; }
    std::string remotingUrl() const override { return "https://127.0.0.1:9/quenlowPHP/8/amfphp_19/gateway.php"; }
    std::string RESTfulUrl() const override { return "https://127.0.0.1:9/quenlowPHP/8/web/app.php"; }
    std::string mediaUploadUrl() const override { return "https://127.0.0.1:9/quenlowPHP/8/image_utils/save_image.php"; }
};

// A flow that pushes one screen and keeps what it hears from it.
class OneScreenFlow : public mobile::module::navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(OneScreenFlow, NavProcess)
    using NavProcess::NavProcess;
    // Static because open() starts the flow by its name and has no instance to hand the screen to.
    // It must be set before the process starts, and it keeps its value from one test to the next.
    static inline std::string screen;
    int continued = 0;
    int backs = 0;
    std::vector<NavData> handed;
    void start() override { push(screen, false); }
    // Only counts and keeps the data, pushing no next screen, so a test can check how often the
    // screen continued and with what.
    void continueWithData(const NavData& data) override {
        ++continued;
        handed.push_back(data);
    }
    void navigateBack() override { ++backs; }

protected:
    // A confirmation is told the cart's order, as the confirmation flow does.
    void onNavControllerCreated(mobile::module::navigation::NavViewController& controller, bool) override {
        // The cast gives null for screens that aren't confirmations, and those are left alone.
        if (auto* confirmation = dynamic_cast<mobile::controller::navDef::IConfirmationScreen*>(&controller))
            confirmation->init(injector().get<mobile::model::ShoppingCart>()->order());
    }
};

// The base for payment tests. Until compose() has run, settings is null and the services aren't
// mapped.
class PaymentFixture : public mobile::controller::navDef::test::FlowFixture {
protected:
    // The composition on `device` in `mode` with the application's texts.
    void compose(const Device& device = PHONE, const std::string& mode = "mode_standard") {
        // Comes before the mappings, which put the recording doubles under the service interfaces
        // in the injector.
        start(device, mode);
        injector->mapValue<mobile::service::remote::OrderService>(std::make_shared<RecordedOrderService>(calls));
        injector->mapValue<mobile::service::remote::PaymentService>(std::make_shared<RecordedPaymentService>(calls));
        injector->mapValue<mobile::service::remote::Server>(std::make_shared<FixedServer>());
        injector->mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        mobile::module::navigation::mapProcess<OneScreenFlow>(*injector);
        // The fixture keeps the same object it gives to the stock, so a test can switch a setting
        // after compose().
        settings = std::make_shared<mobile::model::domain::GeneralSettings>();
        settings->taxInclusive = false;
        stock->setGeneralSettings(settings);
        stockWith({{{"C", "prints_desc", "Prints"}}}, 1);
    }
    std::shared_ptr<mobile::module::payment::PaymentChoices> choices() {
        return injector->get<mobile::module::payment::PaymentChoices>();
    }
    // A gateway enabled with this page address and parts.
    void configure(PaymentMethod method, const std::string& url, const std::string& returnPath = "",
                   const std::string& cancelPath = "", const std::string& errorPath = "") {
        auto config = std::make_shared<mobile::model::domain::PaymentConfig>();
        // A method without a code is configured under the empty string, so two such methods would
        // share one entry.
        config->code = mobile::controller::navDef::PaymentMethods::code(method).value_or("");
        config->paymentUrl = url;
        config->returnPath = returnPath;
        config->cancelPath = cancelPath;
        config->errorPath = errorPath;
        choices()->updateConfig(config->code, config);
    }
    // The cart's order: a total of 16.50 with 4.00 shipping and 1.50 tax.
    std::shared_ptr<mobile::model::transient::Order> order(double total = 16.5) {
        // The figures are set one by one, not added up: order(0) still has 4.00 shipping and 1.50
        // tax. Each call replaces the cart's order.
        auto o = std::make_shared<mobile::model::transient::Order>();
        o->orderTotal = total;
        o->shippingFee = 4;
        o->orderTaxTotal = 1.5;
        cart->setOrder(o);
        return o;
    }
    // Opens `screen` in a flow of the test's own, with `method` chosen.
    void open(const std::string& screen, std::optional<PaymentMethod> method = std::nullopt) {
        if (method) {
            choices()->setSelected(method);
            // The order gets the id only if it is already in the cart, so order() must be called
            // before open(). Without one, just the selection is made.
            if (auto o = cart->order()) o->paymentMethodId = mobile::controller::navDef::PaymentMethods::remoteId(*method);
        }
        OneScreenFlow::screen = screen;
        manager->setCurrentProcess("OneScreenFlow", false, true);
        settle();
    }
    std::shared_ptr<OneScreenFlow> flow() { return active<OneScreenFlow>(); }
    template <class S>
    std::shared_ptr<S> screenAs() {
        // Null when the top screen is of another type, so a test should check the result before
        // using it.
        return std::dynamic_pointer_cast<S>(manager->topController());
    }
    // The backend's reply to setting the order.
    void answerSetOrder(const Value& result) {
        using mobile::service::events::OrderServiceResponseEvent;
        // The null last argument means no fault, so this is a successful reply carrying the
        // result.
        auto response = std::make_shared<const mobile::service::remote::Response>("setOrder", nullptr, Value::array(),
                                                                                   result, nullptr);
        bus->dispatchEvent(std::make_shared<OrderServiceResponseEvent>(OrderServiceResponseEvent::SET_ORDER_RESPONSE, response));
        settle();
    }
    // A transport failure of a call, answered under `type`.
    template <class E>
    void answerFault(const char* type, const mobile::service::remote::ResponseErrorPtr& error, const std::string& text = "") {
        // The opposite of answer(): the result is a null Value and the fault carries the error and
        // text. The event class has to be named by the caller, as it can't be deduced from the
        // arguments.
        auto fault = std::make_shared<mobile::service::remote::ResponseFault>(error, text);
        auto response = std::make_shared<const mobile::service::remote::Response>("call", nullptr, Value::array(),
                                                                                   Value(), fault);
        bus->dispatchEvent(std::make_shared<E>(type, response));
        settle();
    }
    template <class E>
    void answer(const char* type, const Value& result) {
        // The response says "call" whatever was asked; it is the event's class and type that tell
        // the replies apart.
        auto response = std::make_shared<const mobile::service::remote::Response>("call", nullptr, Value::array(),
                                                                                   result, nullptr);
        bus->dispatchEvent(std::make_shared<E>(type, response));
        settle();
    }
    // build/review/payment/<name>-<device>.png
    platform::BitmapDataPtr review(const std::string& name, const Device& device) {
        // Pending work is finished and two frames are run before the snapshot, so the picture
        // shows the screen after them.
        settle();
        frames(2);
        auto picture = stage->snapshot();
        // Taken from the working directory, so the pictures land under wherever the tests are run.
        auto folder = std::filesystem::current_path() / "review" / "payment";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / (name + "-" + device.name + ".png"));
        return picture;
    }
    // The review picture, matched against its golden, tests/data/review/payment/<name>-<device>.png.
    void reviewLikeGolden(const std::string& name, const Device& device) {
        const std::string file = name + "-" + device.name + ".png";
        // The picture is written before the comparison, so it is there to look at when the match
        // fails.
        auto picture = review(name, device);
        // A failed assertion leaves only this function; the calling test goes on after it.
        ASSERT_TRUE(picture);
        mobile::ui::test::expectLikeGolden(*picture, mobile::ui::test::goldenPicture("payment/" + file),
                                           std::filesystem::current_path() / "review" / "payment" / file);
    }

    // Made with the fixture, not in compose(), so both services get the same record.
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    std::shared_ptr<mobile::model::domain::GeneralSettings> settings;
    std::vector<std::shared_ptr<platform::FakeWebView>> pages;
    // The factory captures this and adds to pages, so it is declared after that list: members are
    // destroyed in reverse order, and the factory goes first.
    platform::ScopedWebViewFactory webViews{[this](const platform::WebViewOptions& options) {
        auto view = std::make_shared<platform::FakeWebView>(options);
        pages.push_back(view);
        return view;
    }};
    // The view made last, or null when no screen has opened one; earlier views stay in pages.
    std::shared_ptr<platform::FakeWebView> page() { return pages.empty() ? nullptr : pages.back(); }
};

}  // namespace payment_test
