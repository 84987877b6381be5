/*
 * Runs the application's promotion service against the demo backend and checks the events it puts
 * on the bus. The fixture turns each event into one line of text, and a test calls the service,
 * then waits with answered() for the next line. Guest codes, customer codes, an order's manual
 * codes and automatic promotions are covered, as is what each check reports when the backend
 * cannot be reached.
 */
#include <gtest/gtest.h>

#include "demo/ServiceFixture.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/remote/PromotionServiceImpl.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"

using namespace platform;
using namespace demo_tests;
using ::model::IPromotionPtr;
using mobile::model::domain::Promotion;
using mobile::service::events::PromotionEvent;
using mobile::service::events::PromotionFailureEvent;
using mobile::service::remote::PromotionServiceImpl;

namespace {

// What the bus heard, as "type: remoteId/code, ..." or "type: fault <code>".
class PromotionServiceTest : public DemoServiceTest {
protected:
    // The base comes first because the service is built from its bus, connection and account.
    void SetUp() override {
        DemoServiceTest::SetUp();
        service = std::make_unique<PromotionServiceImpl>(
            PromotionServiceImpl::Dependencies{bus, *connection, properties, account,
                                               [this](const Value& rows) { return translator.convertObjects(rows, "Promotion"); },
                                               analytics});
        for (const char* type :
             {PromotionEvent::VALIDATE_PROMOTION_CODE_SUCCESS, PromotionEvent::VALIDATE_MANUAL_PROMOTIONS_SUCCESS,
              PromotionEvent::VALIDATE_AUTOMATIC_PROMOTION_SUCCESS}) {
            subscriptions.push_back(bus.subscribe(type, [this](Event& e) {
                auto& event = dynamic_cast<PromotionEvent&>(e);
                // An event without promotions leaves just the type and a colon, which is how the
                // tests recognise that nothing was confirmed.
                std::string line = e.type() + ":";
                for (const auto& p : *event.promotions) {
                    line += " " + std::to_string(p->getRemoteId()) + "/" + p->getPromoCode();
                }
                answers.push_back(line);
            }));
        }
        // The automatic check has no failure type here: its faults arrive as a success event with
        // an empty list.
        for (const char* type : {PromotionFailureEvent::VALIDATE_PROMOTION_CODE_FAILURE,
                                 PromotionFailureEvent::VALIDATE_MANUAL_PROMOTIONS_FAILURE}) {
            subscriptions.push_back(bus.subscribe(type, [this](Event& e) {
                answers.push_back(e.type() + ": fault " +
                                  dynamic_cast<PromotionFailureEvent&>(e).fault->description());
            }));
        }
    }
    void TearDown() override {
        // The handlers write to this fixture and the service uses the base's members, so both go
        // before the base is torn down.
        subscriptions.clear();
        service.reset();
        DemoServiceTest::TearDown();
    }
    // Waits for one answer beyond those present at the time of this call, so call it straight
    // after the request and once per request; an answer already recorded would not count. If none
    // arrives the expectation fails and the last earlier line, or an empty text, is returned.
    std::string answered() {
        std::size_t before = answers.size();
        EXPECT_TRUE(runUntil([&] { return answers.size() > before; }));
        return answers.empty() ? "" : answers.back();
    }
    static IPromotionPtr given(int remoteId, const std::string& code) {
        return std::make_shared<Promotion>(remoteId, "", code);
    }

    mobile::service::stock::translator::ObjectTranslatorImpl translator;
    std::unique_ptr<PromotionServiceImpl> service;
    std::vector<Subscription> subscriptions;
    std::vector<std::string> answers;
};

}  // namespace

TEST_F(PromotionServiceTest, AGuestsCodeIsCheckedWithoutASessionAndNamesTheFirstPromotion) {
    service->validatePromoCode("BOOK5");
    EXPECT_EQ(answered(), "validatePromotionCodeSuccess: 2/BOOK5");
    // An unknown code is not a failure event: the backend's "Invalid code" fault becomes a success
    // with no promotions, and only the analytics log shows the fault.
    service->validatePromoCode("NOSUCHCODE");
    EXPECT_EQ(answered(), "validatePromotionCodeSuccess:");
    EXPECT_EQ(analytics.log,
              (std::vector<std::string>{"submitted:add promo code", "response:add promo code:ok",
                                        "submitted:add promo code",
                                        "response:add promo code:AMFPHP_RUNTIME_ERROR:Invalid code"}));
}

TEST_F(PromotionServiceTest, ALoggedInCustomersCodesGoWithTheSession) {
    loggedInCustomer("promo@demo.invalid");
    service->validatePromoCode("PRINTS100");
    EXPECT_EQ(answered(), "validatePromotionCodeSuccess: 3/PRINTS100");
}

TEST_F(PromotionServiceTest, AnOrdersCodesAreSentOnceAndKeepTheirCodesByRemoteId) {
    loggedInCustomer("manual@demo.invalid");
    // BOOK5 is given under ids 2 and 99. The answer names 2 and 4 only, so the entry with id 99
    // drops out and the repeated code is not listed twice.
    service->validateManualPromotions({given(2, "BOOK5"), given(99, "BOOK5"), given(4, "FREESHIP")});
    EXPECT_EQ(answered(), "validateManualPromotionsSuccess: 2/BOOK5 4/FREESHIP");
}

TEST_F(PromotionServiceTest, AutomaticPromotionsAreConfirmedByIdAndAFaultConfirmsNone) {
    // Id 4 is given twice but confirmed once. The given codes are empty, so the FREESHIP in the
    // line comes from the backend's answer, while promotion 1 has no code.
    service->validateAutomaticPromotion({given(4, ""), given(1, ""), given(4, "")});
    EXPECT_EQ(answered(), "validateAutomaticPromotionSuccess: 1/ 4/FREESHIP");
    // Nothing listens on port 1: the checks meet a transport failure.
    addresses.origin = "https://127.0.0.1:1";
    service->validateAutomaticPromotion({given(1, "")});
    EXPECT_EQ(answered(), "validateAutomaticPromotionSuccess:");
    service->validatePromoCode("BOOK5");
    // Only the start of the line is compared, because the rest is the transport's own description
    // of the error.
    EXPECT_EQ(answered().rfind("validatePromotionCodeFailure: fault ", 0), 0u) << answers.back();
    service->validateManualPromotions({given(2, "BOOK5")});
    EXPECT_EQ(answered().rfind("validateManualPromotionsFailure: fault ", 0), 0u) << answers.back();
}
