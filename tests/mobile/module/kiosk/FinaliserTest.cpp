// The in-store order's finaliser and the terms overlay as screens of the
// composition, over a scripted kiosk order service and payment choice: when
// the order is registered first, the registration's errors, the kiosk's
// answers by payment method, the order-changed flow's results; the terms'
// three ways out. Review pictures of the loading view and the overlay.
#include <gtest/gtest.h>

#include <deque>

#include "mobile/controller/localisation/LocalizableAsset.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/transient/Order.h"
#include "mobile/module/navigation/AlertWrapperController.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/retailers/RetailScreens.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/local/transfer/OrderTransferService.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/ResponseFault.h"

namespace {

using mobile::controller::navDef::PaymentMethod;
using mobile::module::navigation::NavData;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;
using mobile::service::events::OrderServiceEvent;
using mobile::service::events::OrderServiceResponseEvent;
using mobile::service::local::transfer::TransferCallback;
using mobile::service::remote::ResponseError;
using Lines = std::vector<std::string>;

// The kiosk's order service: finalisations wait for the test's answer.
struct ScriptedKiosk : mobile::service::local::transfer::OrderTransferService {
    // Callbacks queue in the order they were asked, so the size is the number of finalisations
    // still unanswered.
    std::deque<TransferCallback> pending;
    int32_t userGroupId() const override { return 0; }
    bool isOrderTransferred() const override { return true; }
    // These calls drop their callbacks, so a caller waiting on a connection, session or transfer
    // gets no answer. The order already counts as transferred, which leaves finalisation as the
    // one scripted step.
    void connect(TransferCallback) override {}
    void createSession(TransferCallback) override {}
    void transferOrder(TransferCallback) override {}
    mobile::service::local::transfer::TransferError invalidateOrderTransfer() override { return nullptr; }
    void resetConnection() override {}
    void finaliseTransfer(TransferCallback done) override { pending.push_back(std::move(done)); }
    void disconnect() override {}
    void answer(bool success) {
        ASSERT_FALSE(pending.empty()) << "no finalisation asked";
        // The callback is taken out of the queue before it runs, because a failure can make the
        // finaliser ask again from inside it. The new request then stands alone in the queue, and
        // the size seen afterwards is right.
        auto done = std::move(pending.front());
        pending.pop_front();
        // A success carries a null error; a failure carries a localisable text for the finaliser
        // to work with.
        done(success, success ? nullptr
                              : std::make_shared<mobile::controller::localisation::LocalizableAsset>(std::string("problemFinalisingOrder")));
    }
};

struct ChosenPayment : mobile::controller::navDef::PaymentChoices {
    std::optional<PaymentMethod> method;
    std::optional<PaymentMethod> selected() const override { return method; }
    void setSelected(std::optional<PaymentMethod> m) override { method = m; }
    std::vector<PaymentMethod> options() const override { return {}; }
};

// Shows the finaliser (or the terms in an alert) and remembers what it hands over.
class FinalTestProcess : public mobile::module::navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(FinalTestProcess, NavProcess)
    using NavProcess::NavProcess;
    // The terms are presented as an alert and other screens are pushed, so one process serves both
    // kinds of test.
    void start() override {
        if (screen == "TermsController") presentAlert(screen);
        else push(screen);
    }
    void continueWithData(const NavData& = {}) override { handed.push_back("continue"); }
    void navigateBack() override {
        // The terms alert is popped here because the process presented it. The finaliser stays on
        // screen after "back", so its tests read the record and not a change of screen.
        handed.push_back("back");
        if (topController() && topController()->isKindOf("TermsController")) pop();
    }
    // The navigation manager starts the process by its name, so the test has no instance to hand
    // values to. Static members bridge that, and since they outlast a process, tests clear the
    // record before the first start.
    static inline std::string screen;
    static inline Lines handed;
};

class Finaliser : public retail_test::RetailScreens {
protected:
    // The defaults describe an unregistered order: remote id 0, and a registered payment id of -1
    // that differs from the chosen 4.
    void openFinaliser(const mobile::module::ui::test::Device& device, std::optional<PaymentMethod> method,
                       int32_t remoteId = 0, int32_t paymentId = 4, int32_t registeredId = -1, bool limited = false) {
        open(device, "mode_byod_kiosk");
        // The scripted services are mapped after the composition is opened and before the flow
        // starts, since the finaliser acts as soon as it is shown.
        injector->mapValue<mobile::service::local::transfer::OrderTransferService>(kiosk);
        payment->method = method;
        injector->mapValue<mobile::controller::navDef::PaymentChoices>(payment);
        order = std::make_shared<mobile::model::transient::Order>();
        order->orderRemoteId = remoteId;
        order->paymentMethodId = paymentId;
        order->registeredPaymentMethodId = registeredId;
        if (limited) order->setPromotions({std::make_shared<mobile::model::domain::Promotion>(3)});
        cart->setOrder(order);
        // The checkout's registration is the test's, answered by answerRegistration; no other command runs here.
        commands->unmapEvents();
        // The subscription just counts requests and answers none of them, so a registration stays
        // open until answerRegistration. The counter is not reset here; tests that count over
        // several openings set it to zero themselves.
        watches.push_back(bus->subscribe(OrderServiceEvent::SET_ORDER_REQUESTED, [this](platform::Event&) { ++registrations; }));
        mobile::module::navigation::mapProcess<FinalTestProcess>(*injector);
        FinalTestProcess::screen = "BYODOrderFinalizerController";
        FinalTestProcess::handed.clear();
        // The order, services and record must be in place by now, because settling already brings
        // the first registration or finalisation request.
        manager->setCurrentProcess("FinalTestProcess", false, true);
        settle();
    }
    // A null error stands for success: the response then carries the value true and no fault. With
    // an error the value is empty and the fault wraps it.
    void answerRegistration(const mobile::service::remote::ResponseErrorPtr& error) {
        auto fault = error ? std::make_shared<const mobile::service::remote::ResponseFault>(error) : nullptr;
        auto response = std::make_shared<const mobile::service::remote::Response>(
            "setOrder", nullptr, platform::Value(), error ? platform::Value() : platform::Value(true), fault);
        bus->dispatchEvent(std::make_shared<OrderServiceResponseEvent>(OrderServiceResponseEvent::SET_ORDER_RESPONSE_COMPLETE, response));
        settle();
    }
    void kioskAnswers(bool success) {
        kiosk->answer(success);
        settle();
    }
    void pressAlert(const std::string& caption) {
        auto alert = overlay->currentAlert();
        // Without this check a missing alert would be pressed through a null pointer; the message
        // names the button that was wanted.
        ASSERT_TRUE(alert) << "no alert to answer with " << caption;
        press(alert, caption);
        frames(30);
        settle();
    }

    // The kiosk and the payment choice live as long as the test, not as long as one opening.
    // Callbacks left unanswered would therefore count in the next opening unless the queue is
    // cleared.
    std::shared_ptr<ScriptedKiosk> kiosk = std::make_shared<ScriptedKiosk>();
    std::shared_ptr<ChosenPayment> payment = std::make_shared<ChosenPayment>();
    std::shared_ptr<mobile::model::transient::Order> order;
    int registrations = 0;
    std::vector<platform::Subscription> watches;
};

TEST_F(Finaliser, AnOrderRegisteredWithItsPaymentMethodIsFinalisedAtOnce) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        // The order has remote id 5001, and its chosen and registered payment ids are both 4, so
        // nothing is left to register.
        openFinaliser(*device, PaymentMethod::PAY_AT_STORE, 5001, 4, 4);
        EXPECT_EQ(registrations, 0);
        EXPECT_EQ(kiosk->pending.size(), 1u);
        EXPECT_FALSE(frame()->backButton->visible());
        review(std::string("byod-finaliser-") + device->name);
        kioskAnswers(true);
        EXPECT_EQ(FinalTestProcess::handed, Lines{"continue"});
        // A surplus request from the phone's run would otherwise be counted in the tablet's.
        kiosk->pending.clear();
    }
}

TEST_F(Finaliser, WhenTheOrderIsRegisteredFirst) {
    // With remote id 0 the ids 4 and -1 differ, yet the first row goes straight to the kiosk; the
    // promotion is what makes the second register. With remote id 5001 the difference between 4
    // and 21 is enough, and equal ids let even a limited order pass.
    const struct {
        const char* what;
        int32_t remoteId, paymentId, registeredId;
        bool limited;
        bool registers;
    } cases[] = {
        {"unregistered without single-use promotions", 0, 4, -1, false, false},
        {"unregistered with a single-use promotion", 0, 4, -1, true, true},
        {"registered, the payment method changed", 5001, 4, 21, false, true},
        {"registered with the same payment method", 5001, 4, 4, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        registrations = 0;
        kiosk->pending.clear();
        openFinaliser(PHONE, PaymentMethod::PAY_AT_STORE, c.remoteId, c.paymentId, c.registeredId, c.limited);
        EXPECT_EQ(registrations, c.registers ? 1 : 0);
        // Registration and finalisation must not run side by side: while the first is open, the
        // kiosk has not been asked.
        EXPECT_EQ(kiosk->pending.size(), c.registers ? 0u : 1u);
        if (!c.registers) continue;
        answerRegistration(nullptr);
        EXPECT_EQ(kiosk->pending.size(), 1u) << "finalised once registered";
    }
}

TEST_F(Finaliser, RegistrationErrorsSayWhyAndLeadOnOrBack) {
    // The promotion forces a registration, which gives the test something to answer with an error.
    openFinaliser(PHONE, PaymentMethod::PAY_AT_STORE, 0, 4, -1, true);
    answerRegistration(std::make_shared<ResponseError>("E", "serverErrorUnknownError"));
    EXPECT_EQ(alertText(), "Payment failure|" + std::string("Your order could not be registered (P1001). Please try again."));
    pressAlert("Retry");
    // The count is two: one request from the opening and one from "Retry". The order is not handed
    // back in between, as the single "back" below shows.
    EXPECT_EQ(registrations, 2);
    answerRegistration(std::make_shared<ResponseError>("E", "serverErrorUnknownError"));
    pressAlert("Cancel");
    EXPECT_EQ(FinalTestProcess::handed, Lines{"back"});

    // The count starts again for the second opening; the record of handed steps is cleared by
    // openFinaliser.
    registrations = 0;
    openFinaliser(PHONE, PaymentMethod::PAY_AT_STORE, 0, 4, -1, true);
    answerRegistration(ResponseError::SET_ORDER_MISSING_IMAGES());
    // The check is that some alert shows, whatever its wording, before "OK" is pressed.
    EXPECT_NE(alertText(), "none");
    pressAlert("OK");
    EXPECT_EQ(FinalTestProcess::handed, Lines{"back"}) << "missing images abandon the checkout";
}

TEST_F(Finaliser, AKioskFailureByPaymentMethod) {
    // Paid online: a second attempt at once, then the confirmation all the same.
    openFinaliser(PHONE, PaymentMethod::WINDCAVE, 5001, 8, 8);
    // The first failure must bring a new request without an alert. If it did not, the second
    // answer would find the queue empty and fail there.
    kioskAnswers(false);
    EXPECT_EQ(alertText(), "none");
    kioskAnswers(false);
    EXPECT_EQ(FinalTestProcess::handed, Lines{"continue"});
    EXPECT_TRUE(kiosk->pending.empty()) << "two attempts in all";

    openFinaliser(PHONE, PaymentMethod::WINDCAVE, 5001, 8, 8);
    kioskAnswers(false);
    // A success on the second attempt hands over a single "continue", the same outcome as two
    // failures.
    kioskAnswers(true);
    EXPECT_EQ(FinalTestProcess::handed, Lines{"continue"});

    // Paid at the store (and the zero payment): the customer decides.
    for (auto method : {PaymentMethod::PAY_AT_STORE, PaymentMethod::ZERO_PAYMENT}) {
        openFinaliser(PHONE, method, 5001, 4, 4);
        kioskAnswers(false);
        EXPECT_EQ(alertText(), "Finalising order|The kiosk could not complete your order.");
        pressAlert("Retry");
        // The retry must leave exactly one open request, which the next answer takes. On failure
        // the message adds the alert and the number of steps handed over.
        ASSERT_EQ(kiosk->pending.size(), 1u) << alertText() << " " << FinalTestProcess::handed.size();
        kioskAnswers(false);
        pressAlert("Cancel");
        // The record holds "back" alone, so neither failure nor the retry moved the flow on by
        // itself.
        EXPECT_EQ(FinalTestProcess::handed, Lines{"back"});
    }
}

TEST_F(Finaliser, TheTermsAreAcceptedOnceOrDeclinedUntilNextTime) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device, "mode_byod_kiosk");
        auto settings = std::make_shared<mobile::model::domain::GeneralSettings>();
        settings->termsConditionsLocale = "retailerTerms";
        settings->termsConditions = "<b>Prints</b> are collected at the store within 30 days. Photos you send must be your own.";
        // The terms go into the stock before the flow starts, so they are there when the screen is
        // built.
        stock->setGeneralSettings(settings);
        mobile::module::navigation::mapProcess<FinalTestProcess>(*injector);
        FinalTestProcess::screen = "TermsController";
        FinalTestProcess::handed.clear();
        // An existing mapping is kept. Otherwise a singleton is added, so the screen and the test
        // read the same settings object.
        if (!injector->tryGet<mobile::service::local::AppSettings>()) injector->mapSingleton<mobile::service::local::AppSettings>();
        // The setting is read afresh at every call. "none" means it was not written, which keeps
        // that case apart from a stored "false".
        auto agreed = [this] {
            return injector->get<mobile::service::local::AppSettings>()
                ->getSetting(mobile::service::local::AppSettings::TERMS_OF_SERVICE_AGREED)
                .value_or("none");
        };
        manager->setCurrentProcess("FinalTestProcess", false, true);
        settle();
        // The view is looked up at each press because the second start shows the terms anew. It is
        // null when no flow, controller or view is there.
        auto terms = [this]() -> ::ui::view::ViewPtr {
            auto shown = active() ? active()->topController() : nullptr;
            return shown && shown->hasView() ? shown->view() : nullptr;
        };
        review(std::string("byod-terms-") + device->name);
        press(terms(), "Decline");
        frames(30);
        settle();
        EXPECT_EQ(FinalTestProcess::handed, Lines{"back"});
        // Declining writes "false" and does not leave the setting unset.
        EXPECT_EQ(agreed(), "false");
        // The record is deliberately kept for this second start, so the final comparison covers
        // both visits: "back" and then "continue".
        manager->setCurrentProcess("FinalTestProcess", false, true);
        settle();
        press(terms(), "Accept");
        frames(30);
        settle();
        EXPECT_EQ(FinalTestProcess::handed, (Lines{"back", "continue"}));
        EXPECT_EQ(agreed(), "true");
    }
}

}  // namespace
