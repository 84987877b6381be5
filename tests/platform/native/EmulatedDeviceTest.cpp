/*
 * The tests create contexts by type name on an EmulatedDeviceRuntime and call their functions by
 * name. An answer comes back either at once, as the call's return value, or later as a status,
 * which a StatusLog collects while the test turns or advances the main FrameLoop. The network
 * tests supply the interface list through a lambda over a local variable, so they can change the
 * device's network between calls. Where it matters what gets logged, diagnostics are captured
 * before the runtime is built.
 */
#include <gtest/gtest.h>

#include "NativeTestSupport.h"
#include "platform/core/Clock.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "support/CapturedDiagnostics.h"

using namespace platform;
using native_test::StatusLog;

namespace {
// Takes the loopback flag last so that it can default to false, although NetworkInterface holds it
// before the addresses.
NetworkInterface iface(std::string name, bool up, bool running, std::vector<std::string> addresses,
                       bool loopback = false) {
    return NetworkInterface{std::move(name), up, running, loopback, std::move(addresses)};
}
}  // namespace

TEST(EmulatedDeviceTest, ReportsItselfAsThePhoneAsked) {
    EmulatedDeviceOptions iosOptions;
    iosOptions.platform = "iOS";
    EmulatedDeviceRuntime android, ios(iosOptions);
    EXPECT_TRUE(android.isPhone());
    EXPECT_EQ(android.osName().find("Win"), std::string::npos);
    EXPECT_NE(android.osVersion().find("AND"), std::string::npos);
    EXPECT_NE(ios.osVersion().find("IOS"), std::string::npos);
    EXPECT_EQ(android.permissionStatus(NativeRuntime::PERMISSION_CAMERA_ROLL), "granted");
    // The photo grid is emulated; a context the phone does not know is refused.
    EXPECT_NO_THROW(android.createContext("id", "ImageSelection"));
    EXPECT_THROW(android.createContext("id", "MapView"), NativeContextError);
}

TEST(EmulatedDeviceTest, HubAnswersDeviceFacts) {
    EmulatedDeviceOptions o;
    o.model = "SM-T500";
    EmulatedDeviceRuntime rt(o);
    auto hub = rt.createContext("id", "CorvaneContext");
    EXPECT_EQ(hub->call("DeviceInfo.model", {}).asText(), "SM-T500");
    EXPECT_EQ(hub->call("DeviceInfo.manufacturer", {}).asText(), "Google");
    EXPECT_EQ(hub->call("DeviceInfo.scale", {}).toNumber(), 2);
    // The id is read twice because the application may use it to recognise the device: a value
    // made anew on each call would have the right length and still fail.
    auto id = hub->call("DeviceInfo.androidId", {}).asText();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(hub->call("DeviceInfo.androidId", {}).asText(), id);  // stable
    // 5 March 2024 12:07 and 19:54 UTC (tests run in UTC): the application's
    // short date, as the desktop writes it, so that every screen shows one format.
    EXPECT_EQ(hub->call("DateFormatter.format", {Value(1709640420000.0), Value(true)}).asText(), "5/3/2024 12:07 PM");
    EXPECT_EQ(hub->call("DateFormatter.format", {Value(1709668440000.0), Value(true)}).asText(), "5/3/2024 7:54 PM");
    EXPECT_EQ(hub->call("DateFormatter.format", {Value(1709640420000.0), Value(false)}).asText(), "5/3/2024");
}

TEST(EmulatedDeviceTest, NetworkStateFollowsTheInterfaces) {
    std::vector<NetworkInterface> now;
    EmulatedDeviceOptions o;
    // The lambda captures the list by reference, so each later assignment reaches the runtime. The
    // list is declared first because it must outlive the runtime that reads it.
    o.interfaces = [&] { return now; };
    o.networkMonitorIntervalMs = 500;
    EmulatedDeviceRuntime rt(o);
    auto net = rt.createContext("id", "NetworkAssistant");
    struct Case {
        std::vector<NetworkInterface> list;
        bool available, connected, mobile;
    } cases[] = {
        {{iface("lo", true, true, {"127.0.0.1"}, true)}, false, false, false},
        {{iface("eth0", true, false, {"10.1.2.3"})}, true, false, false},
        {{iface("eth0", true, true, {"10.1.2.3"})}, true, true, false},
        {{iface("wwan0", true, true, {"100.64.0.2"})}, true, true, true},
        {{iface("wlan0", true, true, {})}, false, false, false},
    };
    for (auto& c : cases) {
        now = c.list;
        EXPECT_EQ(net->call("isNetworkAvailable", {}).asBool(), c.available) << c.list[0].name;
        EXPECT_EQ(net->call("isNetworkConnected", {}).asBool(), c.connected) << c.list[0].name;
        EXPECT_EQ(net->call("isMobileNetwork", {}).asBool(), c.mobile) << c.list[0].name;
    }
}

TEST(EmulatedDeviceTest, MonitorReportsTheNetworkComingBack) {
    // With a virtual clock the monitor's intervals pass through advance(), without real waiting.
    ScopedVirtualClock clock(1000);
    std::vector<NetworkInterface> now;
    EmulatedDeviceOptions o;
    o.interfaces = [&] { return now; };
    o.networkMonitorIntervalMs = 500;
    EmulatedDeviceRuntime rt(o);
    auto net = rt.createContext("id", "NetworkAssistant");
    StatusLog log(*net);
    net->call("startNetworkMonitor", {});
    // Two intervals of 500 pass with no interface at all: a network that stays absent is not a
    // change and gives no status.
    FrameLoop::main().advance(1000);
    EXPECT_TRUE(log.all.empty());
    now = {iface("eth0", true, true, {"10.0.0.9"})};
    // 600 is longer than one interval of 500, so the monitor looks at the new list at least once.
    FrameLoop::main().advance(600);
    ASSERT_EQ(log.count("NetworkAssistant.connectionUpdated"), 1u);
    FrameLoop::main().advance(2000);  // still connected: nothing new
    EXPECT_EQ(log.all.size(), 1u);
    net->call("stopNetworkMonitor", {});
    // The network goes away and comes back, each for longer than an interval. A monitor still
    // running would report the return, so the unchanged count shows that it stopped.
    now.clear();
    FrameLoop::main().advance(600);
    now = {iface("eth0", true, true, {"10.0.0.9"})};
    FrameLoop::main().advance(600);
    EXPECT_EQ(log.all.size(), 1u);
}

TEST(EmulatedDeviceTest, LocalNotificationsAreLogged) {
    test_support::CapturedDiagnostics diag;
    EmulatedDeviceRuntime rt;
    auto n = rt.createContext("id", "NotificationsManager");
    n->call("presentLocalNotification", {Value("Order ready"), Value("Collect it"), Value(true), Value(1)});
    EXPECT_TRUE(diag.anyContains("Local notification: \"Order ready\" Collect it (sound) badge 1"));
    // Attached after the notification was presented, so the log covers what register causes.
    StatusLog log(*n);
    n->call("register", {});
    FrameLoop::main().turn(false);
    EXPECT_TRUE(log.all.empty());  // no push token here
}

// Analytics calls carry tokens and profile data: only the call's name is logged.
TEST(EmulatedDeviceTest, AnalyticsLogTheFunctionNameOnly) {
    test_support::CapturedDiagnostics diag;
    EmulatedDeviceRuntime rt;
    for (const char* type : {"Mixpanel", "FacebookSDK"}) {
        auto c = rt.createContext("id", type);
        c->call("identify", {Value("token-5f2a9c"), Value::object({{"email", "ann@example.com"}})});
    }
    // The exact count also shows that creating the two contexts logged nothing of its own.
    ASSERT_EQ(diag.messages.size(), 2u) << diag.all();
    EXPECT_EQ(diag.messages[0].text, "Mixpanel.identify called");
    EXPECT_EQ(diag.messages[1].text, "FacebookSDK.identify called");
    EXPECT_FALSE(diag.anyContains("token-5f2a9c"));
    EXPECT_FALSE(diag.anyContains("ann@example.com"));
}

TEST(EmulatedDeviceTest, LocationIsAFixedPlace) {
    EmulatedDeviceRuntime rt;
    auto l = rt.createContext("id", "LocationManager");
    StatusLog log(*l);
    l->call("init", {});
    l->call("updateLocation", {});
    // The position must not be reported from inside the call; it arrives with the next turn of the
    // loop.
    EXPECT_TRUE(log.all.empty());
    FrameLoop::main().turn(false);
    auto s = log.last("LocationManager.LocationUpdateComplete");
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->data.get("lat").toNumber(), -33.8708011);
}
