/*
 * Drives LocationManager against a scripted native context and checks the calls it sends, the
 * events it raises and the state it keeps. The fixture tests choose a platform where it matters,
 * call init(), build the manager, feed it JSON statuses with sendStatus() and call flush() before
 * looking at results. Listeners are attached before the status they are meant to catch. The
 * closing test needs no fixture, as it only checks distance arithmetic.
 */
#include <gtest/gtest.h>

#include "AneFixture.h"
#include "mobile/ane/events/LocationManagerEvent.h"
#include "mobile/ane/location/LocationManager.h"
#include "platform/native/NativeRuntime.h"

using namespace mobile::ane;
using ane_test::AneFixture;
using ane_test::Collected;
using events::LocationManagerEvent;
using location::Coordinate;
using location::MapAnnotation;
using location::MapConfig;

namespace {
// Annotations keep the order of `tags`, so a marker's index is its place in that list. The width
// is set only so that a test can find it again in the arguments of loadMap.
MapConfig mapWithTags(std::vector<int> tags) {
    MapConfig m;
    m.width = 300;
    for (int t : tags) {
        MapAnnotation a;
        a.tag = t;
        a.title = "Store " + std::to_string(t);
        m.annotations.push_back(a);
    }
    return m;
}
}  // namespace

TEST_F(AneFixture, DesktopLocationIsSydneyWithinTheCall) {
    use("Desktop");
    init();
    LocationManager lm;
    Collected<LocationManagerEvent> done;
    done.attach(lm, LocationManagerEvent::LOCATION_UPDATE_COMPLETE);
    lm.updateLocation();
    // There is no flush() before this check: on Desktop the event must have been raised by the
    // time updateLocation() returns.
    ASSERT_EQ(done.size(), 1u);
    ASSERT_TRUE(lm.location());
    EXPECT_DOUBLE_EQ(lm.location()->latitude, -33.8708011);
    EXPECT_DOUBLE_EQ(lm.location()->longitude, 151.1976658);
    EXPECT_EQ(done[0].location, lm.location());
    lm.loadMap(mapWithTags({1}));  // not inited: nothing
    EXPECT_FALSE(lm.hasMap());
}

TEST_F(AneFixture, LocationPermissionByPlatform) {
    // The iOS row expects both calls and no request through the runtime, although the permission
    // is unknown and the scripted answer is a refusal. Android asks once unless the permission is
    // already granted, and a refusal leaves the context without a call, not even "init".
    struct Case {
        const char* platform;
        const char* permission;
        const char* answer;
        std::vector<std::string> calls;
        size_t requests;
        bool denied;
    } cases[] = {
        {"iOS", "unknown", "denied", {"init", "updateLocation"}, 0, false},
        {"Android", "granted", "denied", {"init", "updateLocation"}, 0, false},
        {"Android", "unknown", "granted", {"init", "updateLocation"}, 1, false},
        {"Android", "denied", "denied", {}, 1, true},
    };
    for (auto& c : cases) {
        auto& rt = use(c.platform);
        rt.setPermission(platform::NativeRuntime::PERMISSION_LOCATION, c.permission);
        // The answer has to be scripted before updateLocation(), which is what triggers the
        // request.
        rt.answerPermissionRequests(platform::NativeRuntime::PERMISSION_LOCATION, c.answer);
        init();
        LocationManager lm;
        Collected<LocationManagerEvent> denied;
        denied.attach(lm, LocationManagerEvent::LOCATION_SERVICES_DENIED);
        lm.updateLocation();
        flush();
        EXPECT_EQ(ctx("LocationManager")->callNames(), c.calls) << c.platform << " " << c.permission;
        EXPECT_EQ(rt.permissionRequests().size(), c.requests) << c.platform << " " << c.permission;
        ASSERT_EQ(denied.size(), c.denied ? 1u : 0u);
        if (c.denied) {
            EXPECT_TRUE(denied[0].data.isNull());
        }
    }
}

TEST_F(AneFixture, LocationUpdatesReuseTheSameCoordinate) {
    use("Android").setPermission(platform::NativeRuntime::PERMISSION_LOCATION, "granted");
    init();
    LocationManager lm;
    lm.updateLocation();
    lm.updateLocation();  // inited: only "updateLocation"
    EXPECT_EQ(ctx("LocationManager")->callNames(),
              (std::vector<std::string>{"init", "updateLocation", "updateLocation"}));
    auto c = ctx("LocationManager");
    c->sendStatus("LocationManager.LocationUpdateComplete", R"({"lat":1.5,"long":2.5})");
    flush();
    // Held across the next update to prove that the manager writes into the same object: a
    // replaced one would leave `first` at 1.5 instead of 3.
    auto first = lm.location();
    c->sendStatus("LocationManager.LocationUpdateComplete", R"({"lat":3,"long":4})");
    c->sendStatus("LocationManager.LocationUpdateComplete", "");  // no data: dropped
    flush();
    EXPECT_EQ(lm.location(), first);
    EXPECT_EQ(first->latitude, 3);
}

TEST_F(AneFixture, UpdateWithoutAUsablePositionKeepsTheLastOne) {
    use("iOS");
    init();
    LocationManager lm;
    Collected<LocationManagerEvent> done;
    done.attach(lm, LocationManagerEvent::LOCATION_UPDATE_COMPLETE);
    lm.updateLocation();
    auto c = ctx("LocationManager");
    c->sendStatus("LocationManager.LocationUpdateComplete", R"({"lat":-33.5,"long":151.25})");
    // In turn: a latitude that is no number, a missing latitude, an array instead of an object,
    // and text that does not parse. None may raise an event or touch the stored position, so
    // `done` stays at the one update from before.
    for (const char* code : {R"({"lat":"north","long":151})", R"({"long":151})", "[1,2]", "not json"})
        c->sendStatus("LocationManager.LocationUpdateComplete", code);
    flush();
    ASSERT_EQ(done.size(), 1u);
    ASSERT_TRUE(lm.location());
    EXPECT_EQ(lm.location()->latitude, -33.5);
    EXPECT_EQ(lm.location()->longitude, 151.25);
    EXPECT_TRUE(diagnostics.anyContains("Location update without a position dropped"));
}

TEST_F(AneFixture, MapMarkersAreKnownByTagAndIndex) {
    use("iOS");
    init();
    LocationManager lm;
    // loadMap() is ignored until the manager is inited, and this call is what inits it.
    lm.updateLocation();
    lm.loadMap(mapWithTags({10, 20, 30}));
    // A second map is refused while one is loaded, even an empty one. The arguments read below are
    // therefore still those of the three-marker map.
    EXPECT_THROW(lm.loadMap(mapWithTags({})), std::logic_error);
    auto c = ctx("LocationManager");
    auto& cfg = c->lastArgs("loadMap")[0];
    EXPECT_EQ(cfg.get("annotations").size(), 3u);
    EXPECT_EQ(cfg.get("annotations").at(1).get("tag").toInt(), 20);
    EXPECT_EQ(cfg.get("width").toInt(), 300);
    EXPECT_TRUE(cfg.get("assetMapArrow").isNull());  // no packaged arrow here

    Collected<LocationManagerEvent> picked;
    picked.attach(lm, LocationManagerEvent::ANNOTATION_SELECTED);
    // Three markers allow indexes 0 to 2, so -1 and 3 match nothing and {} names no index. Only
    // index 1 gives an event, for the marker tagged 20.
    for (const char* idx : {R"({"index":-1})", R"({"index":3})", R"({"index":1})", "{}"})
        c->sendStatus("LocationManager.AnnotationSelected", idx);
    flush();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].data.toInt(), 20);  // the tag, not the index
    EXPECT_TRUE(diagnostics.anyContains("Selection of no known marker dropped: {\"index\":3}"));

    // No marker has tag 99, so nothing is sent for it; tag 30 exists and makes the single native
    // call.
    lm.showAnnotationInfo(99);
    lm.showAnnotationInfo(30);
    EXPECT_EQ(c->count("showAnnotationInfo"), 1u);
    lm.unloadMap();
    // With the map already gone, the second unload must not reach the native side.
    lm.unloadMap();
    EXPECT_EQ(c->count("unloadMap"), 1u);
    lm.loadMap(mapWithTags({1}));  // allowed again
    EXPECT_TRUE(lm.hasMap());
}

TEST_F(AneFixture, OtherLocationStatusesPassAndUnknownOnesDrop) {
    init();
    LocationManager lm;
    Collected<LocationManagerEvent> failed, dismissed;
    failed.attach(lm, LocationManagerEvent::LOCATION_UPDATE_FAILED);
    dismissed.attach(lm, LocationManagerEvent::MAP_DISMISSED);
    auto c = ctx("LocationManager");
    c->sendStatus("LocationManager.LocationUpdateFailed", R"({"reason":"x"})");
    // Sent without any data, which is enough for this event.
    c->sendStatus("LocationManager.MapDismissed");
    c->sendStatus("LocationManager.Unheard", "{}");
    flush();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].data.get("reason").asText(), "x");
    EXPECT_EQ(dismissed.size(), 1u);
    EXPECT_TRUE(diagnostics.anyContains("Unknown status dropped: LocationManager.Unheard"));
}

TEST(CoordinateTest, HaversineDistance) {
    EXPECT_EQ(Coordinate::getDistance(10, 20, 10, 20), 0);
    // Arguments are latitude and longitude pairs in degrees, the result is in kilometres. One
    // degree along the equator with an earth radius of 6371 km is 6371 * pi / 180, about 111.19.
    EXPECT_NEAR(Coordinate::getDistance(0, 0, 0, 1), 111.19, 0.01);
    EXPECT_NEAR(Coordinate::getDistance(-33.8688, 151.2093, -37.8136, 144.9631), 713.4, 1.0);
}
