/*
 * Checks which calls of the Mixpanel and FacebookSDK facades reach their native contexts, and with
 * what arguments. The fixture configures the hub with both facades supported, a test drives the
 * facade, and the scripted context from ctx() then shows the recorded call names in order. The
 * opt-out flag given to a facade's init decides the fate of its reports, so the order of init and
 * the other calls matters throughout.
 */
#include <gtest/gtest.h>

#include "AneFixture.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/ane/analytics/Mixpanel.h"

using namespace mobile::ane;
using ane_test::AneFixture;

class AnalyticsTest : public AneFixture {
protected:
    // The base SetUp has to run first, as it resets the hub and a second init on a configured hub
    // throws. No runtime is chosen here, so the fixture's init() picks the scripted Android one.
    void SetUp() override {
        AneFixture::SetUp();
        ExtensionConfig config;
        config.mixpanelSupported = config.facebookSupported = true;
        config.mixpanelToken = "token-from-config";
        init(config);
    }
};

TEST_F(AnalyticsTest, MixpanelOptOutKeepsReportsOnThisSide) {
    auto* mp = Mixpanel::API();
    auto c = ctx("Mixpanel");
    mp->init(true);
    mp->track("Opened", NativeValue::object({{"screen", "home"}}));
    mp->identify("42");
    // The opt-out drops track and identify on the C++ side, so the native init is the sole call.
    // Its arguments are the configured token and then the flag.
    EXPECT_EQ(c->callNames(), std::vector<std::string>{"init"});
    EXPECT_EQ(c->lastArgs("init")[0].asText(), "token-from-config");
    EXPECT_TRUE(c->lastArgs("init")[1].asBool());
    mp->timeEvent("Checkout");  // never skipped
    mp->init(false);            // a later init only updates the flag
    mp->track("Opened");
    // The single "track" is the one made after opting in. The "Opened" dropped during the opt-out
    // is not sent later.
    EXPECT_EQ(c->callNames(),
              (std::vector<std::string>{"init", "timeEvent", "updateOptOutTracking", "track"}));
    EXPECT_FALSE(c->lastArgs("updateOptOutTracking")[0].asBool());
    // Properties travel as JSON text, so a track without properties sends the text "null" and not
    // a missing argument.
    EXPECT_EQ(c->lastArgs("track")[1].asText(), "null");
}

TEST_F(AnalyticsTest, MixpanelSkipsEmptyInputAndUnchangedFlags) {
    auto* mp = Mixpanel::API();
    auto c = ctx("Mixpanel");
    mp->init(false);
    // Forgets the native init, so the emptiness check below sees just the calls that follow.
    c->clearCalls();
    mp->updateOptOutTracking(false);  // unchanged
    mp->identify("");
    mp->createAlias("");
    mp->unregisterProperty("");
    mp->registerProperties(NativeValue());
    mp->registerPropertiesOnce(NativeValue());
    mp->updateProfile(NativeValue());
    EXPECT_TRUE(c->calls().empty());
    mp->registerProperties(NativeValue::object({{"mode", "kiosk"}}));
    mp->track("A", NativeValue::object({{"n", 1}}));
    EXPECT_EQ(c->lastArgs("registerProperties")[0].asText(), R"({"mode":"kiosk"})");
    EXPECT_EQ(c->lastArgs("track")[1].asText(), R"({"n":1})");
}

TEST_F(AnalyticsTest, FacebookReportsWithTheirArguments) {
    auto* fb = FacebookSDK::instance();
    auto c = ctx("FacebookSDK");
    fb->init(false, true);
    fb->logItemView("", "home_view");
    fb->logItemAddedToCart(12.5, "Prints", "77", "AUD");
    fb->logCheckoutInitiated(40, 3, "AUD");
    fb->logPurchase(44, "AUD");
    EXPECT_EQ(c->callNames(), (std::vector<std::string>{"init", "logItemView", "logItemAddedToCart",
                                                        "logCheckoutInitiated", "logPurchase"}));
    auto& cart = c->lastArgs("logItemAddedToCart");
    EXPECT_EQ(cart[0].toNumber(), 12.5);
    EXPECT_EQ(cart[2].asText(), "77");
    EXPECT_EQ(c->lastArgs("logCheckoutInitiated")[1].toInt(), 3);
    EXPECT_TRUE(c->lastArgs("init")[1].asBool());
    fb->init(true, false);  // acts as updateOptOutTracking(true)
    fb->enableDebugging();
    fb->logPurchase(1, "AUD");
    // The second init becomes a flag update, so "init" stays at 1. The purchase of 1 is dropped by
    // the opt-out, and the one counted is the earlier purchase of 44.
    EXPECT_EQ(c->count("init"), 1u);
    EXPECT_EQ(c->count("updateOptOutTracking"), 1u);
    EXPECT_EQ(c->count("enableDebugging"), 1u);
    EXPECT_EQ(c->count("logPurchase"), 1u);
}

// Consent comes with the first init: nothing reaches the native side before
// it. What was called earlier follows the native "init" in order, the
// reports only when that init does not opt out; a debugging switch or an
// event timer always.
TEST_F(AnalyticsTest, CallsBeforeTheFirstInitWaitForItsConsent) {
    for (bool optOut : {false, true}) {
        SCOPED_TRACE(optOut ? "opted out" : "consent");
        // SetUp and the previous pass have already configured the hub, so it must be reset before
        // init can run again.
        reset();
        ExtensionConfig config;
        config.mixpanelSupported = config.facebookSupported = true;
        init(config);
        auto* mp = Mixpanel::API();
        auto* fb = FacebookSDK::instance();
        mp->track("APP_LAUNCH", NativeValue::object({{"launchType", "start"}}));
        // This flag is neither sent on nor obeyed: with consent given later, track and identify
        // still go out and no "updateOptOutTracking" appears.
        mp->updateOptOutTracking(true);  // the init's to decide
        mp->timeEvent("Checkout");
        mp->identify("42");
        fb->enableDebugging();
        fb->logItemView("", "home_view");
        EXPECT_TRUE(ctx("Mixpanel")->calls().empty());
        EXPECT_TRUE(ctx("FacebookSDK")->calls().empty());
        mp->init(optOut);
        fb->init(optOut, true);
        using Names = std::vector<std::string>;
        EXPECT_EQ(ctx("Mixpanel")->callNames(), (optOut ? Names{"init", "timeEvent"}
                                                        : Names{"init", "track", "timeEvent", "identify"}));
        EXPECT_EQ(ctx("FacebookSDK")->callNames(), (optOut ? Names{"init", "enableDebugging"}
                                                           : Names{"init", "enableDebugging", "logItemView"}));
        EXPECT_EQ(ctx("Mixpanel")->lastArgs("init")[1].asBool(), optOut);
        mp->identify("43");
        // With consent the count is 2, one held call for "42" and one direct call for "43". After
        // an opt-out both are dropped.
        EXPECT_EQ(ctx("Mixpanel")->count("identify"), optOut ? 0u : 2u) << "from then on at once";
    }
}

TEST_F(AneFixture, UnsupportedAnalyticsCompleteWithoutNativeCalls) {
    // The facades still exist without support, so callers can use them as usual; the calls simply
    // end without a context.
    init();  // not supported by the configuration
    Mixpanel::API()->init(false);
    Mixpanel::API()->track("A");
    FacebookSDK::instance()->logPurchase(1, "AUD");
    EXPECT_EQ(ctx("Mixpanel"), nullptr);
    EXPECT_FALSE(Mixpanel::isSupported());
}
