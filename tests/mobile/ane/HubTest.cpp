/*
 * Checks the hub, CorvaneExtension, and the rules it sets for the facades built on
 * ExtensionContextInterface. The hub is configured once through init, creates the supported
 * singletons, and keeps a register with one live facade per context type. Calls go from a facade
 * to its native context, while statuses come back later through the main loop as parsed data. The
 * tests also cover what happens without a context, after dispose or reset, and with bad input. The
 * last ones check asset paths and the reading of the configuration.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AneFixture.h"
#include "mobile/ane/ExtensionContextInterface.h"
#include "mobile/ane/NativeAssetLibrary.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "mobile/ane/location/LocationManager.h"
#include "mobile/ane/net/NetworkAssistant.h"
#include "mobile/ane/notifications/NotificationsManager.h"
#include "support/ScopedTempFolder.h"

using namespace mobile::ane;
using ane_test::AneFixture;

namespace {

// A facade that shows what reaches its status hook.
class ProbeFacade : public ExtensionContextInterface {
public:
    // It takes the type name "LocationManager", so it fills that place in the register and cannot
    // live beside a real LocationManager.
    explicit ProbeFacade(bool supported = true) : ExtensionContextInterface("LocationManager", false, supported) {}
    // The two arguments differ in type, so a swapped order would show.
    NativeValue ping() { return call("ping", 1, "two"); }
    std::vector<std::pair<std::string, NativeValue>> seen;

protected:
    // Keeps the data as the base class hands it over, which lets the tests see the outcome of the
    // parsing.
    void handleStatus(const std::string& type, const NativeValue& data) override {
        seen.emplace_back(type, data);
    }
};

}  // namespace

TEST_F(AneFixture, PlatformFollowsTheRuntimeAndLinuxIsADesktop) {
    struct Case {
        const char* runtime;
        const char* platform;
        bool phone;
    } cases[] = {{"Desktop", "Desktop", false}, {"Android", "Android", true}, {"iOS", "iOS", true}};
    for (auto& c : cases) {
        // use() also resets the hub, so the platform is worked out afresh for each case.
        use(c.runtime);
        EXPECT_EQ(CorvaneExtension::platform(), c.platform) << c.runtime;
        EXPECT_EQ(CorvaneExtension::isRunningOnPhone(), c.phone) << c.runtime;
    }
    // A plain desktop run has no phone runtime at all.
    runtimeScope.reset();
    // With the scope and the pointer both gone, no scripted runtime is left, and the hub has to be
    // reset once more to look again.
    runtime.reset();
    CorvaneExtension::resetForTesting();
    EXPECT_EQ(CorvaneExtension::platform(), "Desktop");
}

TEST_F(AneFixture, WindowsAndMacSystemsNeverCountAsPhones) {
    // The runtime still calls itself "Android" here; the name of the operating system wins over
    // it.
    use("Android").setOs("Windows 10", "WIN 50,0", true);
    EXPECT_EQ(CorvaneExtension::platform(), "Desktop");
    use("Android").setOs("Mac OS 14.1", "MAC 50,0", true);
    EXPECT_FALSE(CorvaneExtension::isRunningOnPhone());
}

TEST_F(AneFixture, InitCreatesTheHubThenTheSingletonsInOrder) {
    ExtensionConfig config;
    config.mixpanelSupported = config.facebookSupported = config.notificationsSupported = true;
    init(config);
    // The hub's context comes first, then the singletons in a fixed order. That order is not the
    // one in which the flags were set above, where Facebook comes before the notifications.
    EXPECT_EQ(runtime->requestedTypes(),
              (std::vector<std::string>{"CorvaneContext", "Mixpanel", "NotificationsManager", "FacebookSDK"}));
    EXPECT_EQ(runtime->lastExtensionId(), "au.corvane.mobile.ane.CorvaneExtension");
    EXPECT_EQ(ctx("CorvaneContext")->callNames(), std::vector<std::string>{"init"});
    EXPECT_TRUE(Mixpanel::API() && NotificationsManager::manager() && FacebookSDK::instance());
    try {
        // A second init is refused and does not replace the configuration. The text is compared
        // exactly, so a change to the message breaks this test.
        CorvaneExtension::init(config);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Extension configutation already inited");
    }
}

TEST_F(AneFixture, ContextsNeedInitOnEveryPlatform) {
    // A desktop makes no native context, yet the missing init has to be reported there too, so the
    // mistake shows up before a phone is used.
    for (const char* p : {"Desktop", "Android"}) {
        use(p);
        try {
            LocationManager m;
            FAIL() << p;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "CorvaneExtension.init has not been called, extension is not configured");
        }
        // The failed construction left nothing registered.
        EXPECT_EQ(CorvaneExtension::registeredInterface("LocationManager"), nullptr);
    }
}

TEST_F(AneFixture, OneLiveFacadePerContextType) {
    init();
    // Held by pointer so the test can destroy it late, when another facade has already taken its
    // place.
    auto first = std::make_unique<LocationManager>();
    try {
        LocationManager second;
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Context [LocationManager] already registered an interface");
    }
    // Disposing frees the type at once, without waiting for the destructor, so a third facade can
    // register.
    first->dispose();
    LocationManager third;
    EXPECT_EQ(CorvaneExtension::registeredInterface("LocationManager"), &third);
    first.reset();  // destroying a disposed facade leaves the newer one registered
    EXPECT_EQ(CorvaneExtension::registeredInterface("LocationManager"), &third);
}

TEST_F(AneFixture, UnsupportedSingletonIsRegisteredWithoutAContext) {
    init();  // nothing supported
    // The singleton exists even when unsupported, so callers need no null check; it merely has no
    // context.
    ASSERT_NE(Mixpanel::API(), nullptr);
    EXPECT_FALSE(Mixpanel::API()->hasContext());
    EXPECT_EQ(ctx("Mixpanel"), nullptr);
    EXPECT_THROW(Mixpanel m(mobile_native), std::logic_error);
    try {
        // The shared object must outlive its users, so dispose throws on a singleton.
        Mixpanel::API()->dispose();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ExtensionContextInterface was created as a singleton, it cannot be disposed");
    }
}

TEST_F(AneFixture, ResetDisposesOnlyFacadesThatAreNoSingletons) {
    ExtensionConfig config;
    config.mixpanelSupported = true;
    init(config);
    // Reports wait for the first init, so without this line the track after the reset would be
    // held back and not counted.
    Mixpanel::API()->init(false);
    LocationManager location;
    NetworkAssistant network;
    CorvaneExtension::reset();
    EXPECT_TRUE(location.isDisposed());
    EXPECT_TRUE(network.isDisposed());
    EXPECT_TRUE(ctx("LocationManager")->disposed());
    // NetworkAssistant stops its monitor before it goes.
    EXPECT_EQ(ctx("NetworkAssistant")->callNames(), std::vector<std::string>{"stopNetworkMonitor"});
    // The singleton keeps its context and its consent across the reset, which the next track
    // proves by arriving at once.
    EXPECT_FALSE(ctx("Mixpanel")->disposed());
    Mixpanel::API()->track("after reset");
    EXPECT_EQ(ctx("Mixpanel")->count("track"), 1u);
    // No new init is needed here: reset() clears the facades but leaves the hub configured.
    LocationManager again;  // the type is free again
    EXPECT_TRUE(again.hasContext());
}

TEST_F(AneFixture, StatusesArriveLaterParsedAndOnlyWhileTheFacadeLives) {
    init();
    ProbeFacade probe;
    auto c = ctx("LocationManager");
    // Three payloads: valid JSON, broken JSON and no text. The last two are still delivered, with
    // null data, so the hook must cope with null.
    c->sendStatus("A", R"({"k": 1})");
    c->sendStatus("B", "not json {");
    c->sendStatus("C", "");
    EXPECT_TRUE(probe.seen.empty());  // never inside the call that queued them
    flush();
    ASSERT_EQ(probe.seen.size(), 3u);
    EXPECT_EQ(probe.seen[0].second.get("k").toInt(), 1);
    EXPECT_TRUE(probe.seen[1].second.isNullish());
    EXPECT_TRUE(probe.seen[2].second.isNullish());
    // This status is queued while the facade lives, but dispose comes before the loop runs. It is
    // dropped at delivery and the count stays at 3.
    c->sendStatus("D", "{}");
    probe.dispose();
    flush();
    EXPECT_EQ(probe.seen.size(), 3u);
}

TEST_F(AneFixture, StatusListenerDoesNotKeepADestroyedFacade) {
    init();
    auto probe = std::make_unique<ProbeFacade>();
    // The test shares ownership of the context, so it can still look at it after the facade is
    // destroyed.
    auto c = ctx("LocationManager");
    c->sendStatus("A", "{}");
    probe.reset();  // destroyed without dispose
    EXPECT_TRUE(c->disposed());
    flush();  // nothing reaches freed memory
    // The facade's listener must be gone as well; one left behind would point to a destroyed
    // object.
    EXPECT_EQ(c->statusListeners(), 0u);
}

TEST_F(AneFixture, CallsPassArgumentsInOrderAndAnswerUnchanged) {
    init();
    ProbeFacade probe;
    // The answer is an object, which shows that structured values come back to the caller and not
    // just plain ones.
    ctx("LocationManager")->answer("ping", NativeValue::object({{"pong", true}}));
    auto answer = probe.ping();
    EXPECT_TRUE(answer.get("pong").asBool());
    auto& args = ctx("LocationManager")->lastArgs("ping");
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].toInt(), 1);
    EXPECT_EQ(args[1].asText(), "two");
}

TEST_F(AneFixture, NoContextMeansNoNativeCallAndAConsoleLine) {
    use("Desktop");
    init();
    ProbeFacade probe;
    EXPECT_FALSE(probe.hasContext());
    EXPECT_TRUE(probe.ping().isNullish());
    // The line names the concrete class and the function, not the context type "LocationManager".
    // Static calls through the hub have no facade, so their line below starts with the function
    // name.
    EXPECT_TRUE(consoleHas("ProbeFacade.ping: No context, can't call native function"));
    EXPECT_TRUE(CorvaneExtension::call(mobile_native, "DeviceInfo.model").isNullish());
    EXPECT_TRUE(consoleHas("DeviceInfo.model: No static context available"));
}

TEST_F(AneFixture, RefusedAndFailingContextsDegradeToNone) {
    // The refusal must be in place before the facade is built, since the constructor is what asks
    // for the context.
    use("Android").refuse("LocationManager", "no such context");
    init();
    ProbeFacade probe;
    // A refused context does not make the constructor throw; the facade stays usable and answers
    // null.
    EXPECT_FALSE(probe.hasContext());
    EXPECT_TRUE(consoleHas("Failed to create context [LocationManager]: no such context"));
    // A native function that throws answers none to the facade.
    use("Android");
    // The first probe is still in scope, but use() has emptied the register, so a second facade of
    // the same type is accepted.
    init();
    ProbeFacade live;
    ctx("LocationManager")->fail("ping", "boom");
    EXPECT_TRUE(live.ping().isNullish());
}

TEST_F(AneFixture, UnhandledNativeExceptionReachesTheHandler) {
    init();
    std::vector<std::string> texts;
    auto hub = ctx("CorvaneContext");
    // This status is lost and not kept for a handler set later, which is why the final count does
    // not include it.
    hub->sendStatus("UNHANDLED_EXCEPTION", R"({"exception":"E","details":"D","method":"M","line":4})");
    flush();
    EXPECT_TRUE(texts.empty());  // no handler yet: ignored
    CorvaneExtension::setUncaughtExceptionHandler(
        [&](const UncaughtNativeException& e) { texts.push_back(e.toString()); });
    hub->sendStatus("UNHANDLED_EXCEPTION", R"({"exception":"E","details":"D","method":"M","line":4})");
    hub->sendStatus("UNHANDLED_EXCEPTION", "garbage");
    hub->sendStatus("OTHER", R"({"exception":"X"})");
    hub->sendStatus("UNHANDLED_EXCEPTION", R"({"exception":"only"})");
    flush();
    // Of the four statuses sent after the handler was set, the unreadable one and the one of type
    // "OTHER" are dropped, which leaves two.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "exception: E\ndetails: D\nmethod: M");
    // Fields missing from the payload appear as "null" in the text. The line number is not part of
    // it.
    EXPECT_EQ(texts[1], "exception: only\ndetails: null\nmethod: null");
}

TEST_F(AneFixture, ClearCookiesAnswersFalseOnADesktop) {
    use("Desktop");
    init();
    EXPECT_FALSE(com::nimbra::ClearCookies::isSupported());
    com::nimbra::ClearCookies::clearAll();  // does nothing, throws nothing
}

TEST_F(AneFixture, ClearCookiesUsesItsOwnContext) {
    runtime = nullptr;
    // The answer is given through onCreate because the context does not exist yet, so ctx() could
    // not be used to script it.
    use("Android").onCreate("com.nimbra.ClearCookiesANE",
                            [](platform::ScriptedNativeContext& c) { c.answer("isSupported", true); });
    init();
    EXPECT_TRUE(com::nimbra::ClearCookies::isSupported());
    com::nimbra::ClearCookies::clearByDomain("example.com");
    com::nimbra::ClearCookies::setAcceptCookies(false);
    auto c = ctx("com.nimbra.ClearCookiesANE");
    // The native setup comes before the first question, and the later calls do not ask for support
    // again.
    EXPECT_EQ(c->callNames(),
              (std::vector<std::string>{"initNativeCode", "isSupported", "clearByDomain", "setAcceptCookies"}));
    EXPECT_EQ(c->lastArgs("clearByDomain")[0].asText(), "example.com");
    // ClearCookies is no facade of the hub, so its type must not show up in the register.
    EXPECT_EQ(CorvaneExtension::registeredInterface("com.nimbra.ClearCookiesANE"), nullptr);
}

TEST(NativeAssetLibraryTest, AssetPaths) {
    NativeAssetLibrary::setAssetsFolder("/a/b");
    EXPECT_EQ(NativeAssetLibrary::getPathForAsset(NativeAssetLibrary::CHECKBOX_NORMAL),
              "/a/b/nativeCheckboxNormal.png");
    test_support::ScopedTempFolder app;
    NativeAssetLibrary::setApplicationFolder(app.path().string());
    // The path is looked up on disk, so there is no result until the file exists. The file carries
    // the extension's prefix before the asset name.
    EXPECT_FALSE(NativeAssetLibrary::getPathForPackagedAsset("map_arrow.png"));
    app.write("au.corvane.mobile.ane.map_arrow.png", "png");
    EXPECT_EQ(NativeAssetLibrary::getPathForPackagedAsset("map_arrow.png"),
              (app.path() / "au.corvane.mobile.ane.map_arrow.png").string());
    // The folder is static and this test has no fixture to reset it, so the setting must not
    // outlast the temporary folder.
    NativeAssetLibrary::setApplicationFolder("");
}

TEST(ExtensionConfigTest, FlagsAreTrueOnlyForTheExactText) {
    // Spaces around the equals sign are dropped, as the token shows. "TRUE" and "yes" both count
    // as false.
    auto c = ExtensionConfig::fromPropertiesText(
        "# switches\nmixpanel_supported=true\nmixpanel_token = abc123\nfacebook_supported=TRUE\n"
        "notifications_supported=yes\n");
    EXPECT_TRUE(c.mixpanelSupported);
    EXPECT_EQ(c.mixpanelToken, "abc123");
    EXPECT_FALSE(c.facebookSupported);
    EXPECT_FALSE(c.notificationsSupported);
    // A file that cannot be read gives the defaults and does not throw, so nothing is supported
    // and no token is set.
    auto missing = ExtensionConfig::load("/no/such/native_extension.properties");
    EXPECT_FALSE(missing.mixpanelSupported);
    EXPECT_FALSE(missing.mixpanelToken);
}
