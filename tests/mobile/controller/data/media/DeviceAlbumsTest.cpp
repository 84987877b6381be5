// Device albums: the platform rule, the photo permission with its 500 ms
// rule and access questions, and the album list with its covers.
#include "mobile/controller/data/media/LoadDeviceAlbumsCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/controller/data/media/DeviceAlbumEvent.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/native/OutsideExtensions.h"
#include "platform/native/ScriptedNativeRuntime.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "support/ScopedTempFolder.h"

#include <chrono>
#include <filesystem>
#include "util/system/Platform.h"

using mobile::controller::data::media::DeviceAlbumEvent;
using mobile::model::domain::Album;
using mobile::model::transient::sources::AlbumSource;
using mobile::module::albumSource::SourceManager;
using platform::PhotoLibraryPermission;
using Status = platform::PhotoLibraryPermission::Status;
using Platform = util::system::Platform;

namespace {

// A permission whose status the test sets; a request answers after the
// test's delay on the virtual clock with the status the test chose.
class FakePermission : public PhotoLibraryPermission {
public:
    Status status() override { return current; }
    void requestAuthorisation() override {
        ++requests;
        // `answer` is read when the timer fires, not when the request is made, so a test can still
        // change it while the question is open. The status is set before the signal, so a listener
        // already sees the new one.
        platform::FrameLoop::main().setTimeout(answerAfterMs, [this] {
            current = answer;
            authorisationChanged().emit();
        });
    }
    Status current = Status::NotDetermined;
    Status answer = Status::Denied;
    // On the slow side of the 500 ms rule; a test for a quick answer sets its own delay.
    double answerAfterMs = 2000;
    int requests = 0;
};

// Wires the command to its event and plays the native side by hand. The usual order in a test is
// `onPhone`, the permission's status, `request`, then `answerAlbums` and one `answerCover` for
// each cover asked for.
class DeviceAlbumsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The `ImageAssistant` is not mapped here because it belongs to a phone: `onPhone` maps
        // it, and the desktop test runs without one.
        injector.mapValue(bus);
        injector.mapValue(manager);
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        manager->addAlbumSource(std::make_shared<AlbumSource>("device_all", "All", true, true, true,
                                                              mobile::model::transient::sources::AlbumSourceIcon{}));
        manager->addAlbumSource(std::make_shared<AlbumSource>("device", "Albums", true, true, true,
                                                              mobile::model::transient::sources::AlbumSourceIcon{}));
        commands.mapEvent<mobile::controller::data::media::LoadDeviceAlbumsCommand, DeviceAlbumEvent>(
            DeviceAlbumEvent::DEVICE_ALBUMS_REQUIRED);
    }
    // The platform and the extension are shared by the whole process, so both are put back here.
    // Otherwise a later test would still run on the simulated phone.
    void TearDown() override {
        if (assistant) assistant->dispose();
        mobile::ane::CorvaneExtension::resetForTesting();
        Platform::simulatePlatform(Platform::fromVersion(Platform::runtimeVersion()));
    }
    // Can be called repeatedly in one test, as the permission cases do. The old assistant is
    // disposed while its runtime is still in place, and only then do the context and the scope go.
    void onPhone(const char* os) {
        Platform::simulatePlatform(std::string(os) == "iOS" ? Platform::IOS : Platform::ANDROID);
        if (assistant) assistant->dispose();
        assistant.reset();
        native.reset();
        // Ended explicitly before the new scope is made. A plain assignment would construct the
        // new scope first and destroy the old one after it, so the two would overlap in the wrong
        // order.
        runtimeScope.reset();
        runtime = std::make_shared<platform::ScriptedNativeRuntime>(os);
        runtimeScope = std::make_unique<platform::ScopedNativeRuntime>(runtime);
        // The extension starts over on the new runtime, and the assistant is created only after
        // `init`.
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::CorvaneExtension::init({});
        assistant = std::make_shared<mobile::ane::ImageAssistant>();
        injector.mapValue(assistant);
        native = runtime->context("ImageAssistant");
    }
    // Answers are collected in a list, so a test can tell no answer yet from a false one, and
    // would notice a second one.
    void request() {
        bus->dispatchEvent(std::make_shared<DeviceAlbumEvent>(DeviceAlbumEvent::DEVICE_ALBUMS_REQUIRED,
                                                              [this](bool ok) { answers.push_back(ok); }));
    }
    // Moves the virtual clock first, so that due timers can fire, then turns the loop three times
    // so that work queued by one turn still gets to run.
    void turn(double ms = 0) {
        platform::FrameLoop::main().advance(ms);
        for (int i = 0; i < 3; ++i) platform::FrameLoop::main().turn(false);
    }
    // The list is stored before the status announces it, so whoever reacts to the status finds it
    // there.
    void answerAlbums(const std::string& json) {
        native->answer("getAlbums", platform::Value::parseJson(json).value());
        native->sendStatus("DEVICE_ALBUMS_READY", R"({"success":true})");
        turn();
    }
    // Success and failure send the same status. A failed cover shows only in the null value that
    // `getAlbumThumbnail` then returns.
    void answerCover(bool success) {
        native->answer("getAlbumThumbnail",
                       success ? platform::Value::parseJson(
                                     R"({"nativeUrl":"/p/1.jpg","thumbUrl":"/t/1.jpg","width":40,"height":30})")
                                     .value()
                               : platform::Value());
        native->sendStatus("ALBUM_THUMBNAIL_READY", "");
        turn();
    }
    // Writes an album as "id:name:count", with "?" for a missing id. The all-photos album has an
    // empty id, not a missing one, and so reads ":All:4".
    std::vector<std::string> albumsOf(const char* id) {
        std::vector<std::string> out;
        for (const auto& a : manager->getAlbumSource(id)->albums())
            out.push_back(a->getExternalId().value_or("?") + ":" + a->name + ":" + std::to_string(a->getImageCount()));
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the clock outlives everything
    // below that may hold a timer.
    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    // Needs the bus and the injector already built, so it must stay below both.
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<SourceManager> manager = std::make_shared<SourceManager>(bus, nullptr, nullptr);
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
    std::shared_ptr<FakePermission> permission = std::make_shared<FakePermission>();
    // Takes the permission as its last value, so `permission` must be declared above it.
    platform::ScopedOutsideExtensions extensions{{false, nullptr, nullptr, nullptr, permission}};
    std::shared_ptr<platform::ScriptedNativeRuntime> runtime;
    std::unique_ptr<platform::ScopedNativeRuntime> runtimeScope;
    std::shared_ptr<mobile::ane::ImageAssistant> assistant;
    std::shared_ptr<platform::ScriptedNativeContext> native;
    std::vector<bool> answers;
};

TEST_F(DeviceAlbumsTest, ADesktopHasNoDevicePhotos) {
    Platform::simulatePlatform(Platform::LINUX);
    request();
    // No loop turn is needed: the refusal arrives during the request itself.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(manager->deviceSource()->state(), "unavailable");
    EXPECT_TRUE(alerts->shown.empty()) << "nothing is asked";
}

TEST_F(DeviceAlbumsTest, AlbumsMergeIntoTheDeviceSourcesWithCoversWhereNeeded) {
    onPhone("Android");
    permission->current = Status::Authorised;
    // An album known from an earlier load, with the id and count that the new list will repeat but
    // an older name.
    auto kept = std::make_shared<Album>(Album::DEVICE_REMOTE_ID, "7");
    kept->name = "Old";
    kept->setImageCount(3);
    kept->setCoverImage(std::make_shared<mobile::model::domain::AlbumImage>());
    manager->deviceSource()->setAlbumsListSource({kept}, true);
    request();
    EXPECT_EQ(native->count("loadAlbums"), 1u);
    answerAlbums(R"([{"id":"","name":"All","imageCount":4},{"id":"7","name":"Trip","imageCount":3},
                     {"id":"9","name":"Empty","imageCount":0}])");
    // The all-photos album changed its count: the one cover asked for.
    ASSERT_EQ(native->count("createAlbumThumbnail"), 1u);
    EXPECT_EQ(native->lastArgs("createAlbumThumbnail")[0].asText(), "");
    // The request stays unanswered while a cover is outstanding, even though the list has arrived.
    EXPECT_TRUE(answers.empty());
    answerCover(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Album 7 takes its new name and needs no cover, since its count is still 3 and it has one.
    // Album 9 has no images to take a cover from.
    EXPECT_EQ(albumsOf("device"), (std::vector<std::string>{":All:4", "7:Trip:3", "9:Empty:0"}));
    EXPECT_EQ(manager->deviceSource()->albums().getAt(1), kept) << "an album object outlives the load";
    // Of the three albums, only the one with the empty id goes into this source.
    EXPECT_EQ(albumsOf("device_all"), (std::vector<std::string>{":All:4"}));
    EXPECT_EQ(manager->deviceAllSource()->state(), "loaded");
    ASSERT_TRUE(manager->deviceSource()->albums().getAt(0)->getCoverImage());
}

TEST_F(DeviceAlbumsTest, AFailedCoverKeepsTheOldOneAndTheLoadGoesOn) {
    onPhone("iOS");
    permission->current = Status::Authorised;
    request();
    answerAlbums(R"([{"id":"1","name":"A","imageCount":2},{"id":"2","name":"B","imageCount":5}])");
    answerCover(false);
    EXPECT_EQ(native->count("createAlbumThumbnail"), 2u);
    answerCover(true);
    // One missing cover does not turn the load into a failure: the answer is true, and only the
    // first album is left without a cover.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(manager->deviceSource()->albums().getAt(0)->getCoverImage());
    EXPECT_TRUE(manager->deviceSource()->albums().getAt(1)->getCoverImage());
}

TEST_F(DeviceAlbumsTest, NoAlbumListLeavesTheSourcesAlone) {
    onPhone("Android");
    permission->current = Status::Authorised;
    request();
    native->sendStatus("DEVICE_ALBUMS_READY", R"({"success":false,"details":"D"})");
    turn();
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The failed load leaves the source ready for another try, and the request that follows uses
    // it.
    EXPECT_EQ(manager->deviceSource()->state(), "available");
    answers.clear();
    request();
    answerAlbums("[]");
    EXPECT_EQ(answers, std::vector<bool>{true}) << "an empty list is a list";
    EXPECT_EQ(manager->deviceSource()->state(), "loaded");
    EXPECT_EQ(manager->deviceAllSource()->state(), "loaded");
}

// Runs a refusal through each combination and compares the question shown. The expected text joins
// title, message and the two buttons with "|". Where the status is already `Denied`, the system is
// not asked, hence 0 requests. Only a rationale status still standing after the slow answer brings
// up the rationale text.
TEST_F(DeviceAlbumsTest, PermissionAnswersAndTheirQuestions) {
    struct Case {
        const char* os;
        Status before;
        Status answer;
        double answerAfterMs;
        int requests;
        const char* question;
    } cases[] = {
        {"Android", Status::NotDetermined, Status::Denied, 100, 1,
         "noAccessToPhotos|permissionResetInstructionsAndroid|genericCancel|genericRetry"},
        {"Android", Status::RationaleRequired, Status::RationaleRequired, 2000, 1,
         "noAccessToPhotos|photosPermissionRationaleAndroid|genericCancel|genericRetry"},
        {"Android", Status::Denied, Status::Denied, 0, 0,
         "noAccessToPhotos|permissionResetInstructionsAndroid|genericCancel|genericRetry"},
        {"iOS", Status::NotDetermined, Status::NotDetermined, 2000, 1,
         "noAccessToPhotos|permissionResetInstructionsIOS6|genericCancel|genericRetry"},
        {"iOS", Status::Denied, Status::Denied, 0, 0,
         "noAccessToPhotos|permissionResetInstructionsIOS6|genericCancel|genericRetry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " " + c.question);
        onPhone(c.os);
        alerts->shown.clear();
        answers.clear();
        // The permission object is shared by the cases, so its counter starts again here. The
        // native counts start afresh because `onPhone` creates a new runtime.
        permission->requests = 0;
        permission->current = c.before;
        permission->answer = c.answer;
        permission->answerAfterMs = c.answerAfterMs;
        request();
        // Advances exactly as far as the fake's delay, so its answer is due; for a delay of 0 it
        // merely turns the loop.
        turn(c.answerAfterMs);
        EXPECT_EQ(permission->requests, c.requests);
        ASSERT_EQ(alerts->shown.size(), 1u);
        EXPECT_EQ(alerts->shown[0], c.question);
        alerts->answer("genericCancel");
        EXPECT_EQ(answers, std::vector<bool>{false});
        // Cancelling ends the request without the album list having been asked for.
        EXPECT_EQ(native->count("loadAlbums"), 0u);
    }
}

TEST_F(DeviceAlbumsTest, RetryAsksTheSystemAgainAndAGrantLoads) {
    onPhone("Android");
    permission->current = Status::RationaleRequired;
    permission->answer = Status::RationaleRequired;
    request();
    turn(2000);
    alerts->answer("genericRetry");
    // Checked before any turn: the retry button itself triggers the second system request.
    EXPECT_EQ(permission->requests, 2);
    // Set while that request is open. The fake reads it 2000 ms later, so this time the wait ends
    // in a grant and the albums are loaded without another press.
    permission->answer = Status::Authorised;
    turn(2000);
    EXPECT_EQ(native->count("loadAlbums"), 1u);
}

// The emulated phone's photo library is a folder whose subfolders are its
// albums: they load with their counts and covers, behind the permission.
TEST_F(DeviceAlbumsTest, AnEmulatedPhonesPhotoFolderBecomesTheDeviceAlbums) {
    test_support::ScopedTempFolder photos{"device-albums"};
    for (const char* file : {"Trip/a.jpg", "Trip/b.jpg", "Party/c.jpg"}) {
        std::filesystem::create_directories((photos / file).parent_path());
        platform::BitmapData pixels(64, 48, false, 0xFF336699u);
        ASSERT_TRUE(platform::ImageCodec::writeJPEG(pixels, (photos / file).string(), 85));
    }
    // Set up by hand, because `onPhone` would install the scripted runtime. `native` stays null
    // here, so `answerAlbums` and `answerCover` cannot be used.
    Platform::simulatePlatform(Platform::ANDROID);
    platform::EmulatedDeviceOptions device;
    device.photoFolder = photos.path().string();
    auto phone = std::make_shared<platform::EmulatedDeviceRuntime>(device);
    runtimeScope = std::make_unique<platform::ScopedNativeRuntime>(phone);
    mobile::ane::CorvaneExtension::resetForTesting();
    mobile::ane::CorvaneExtension::init({});
    assistant = std::make_shared<mobile::ane::ImageAssistant>();
    injector.mapValue(assistant);
    permission->current = Status::Authorised;
    request();
    // The emulated side works on its own thread; its answers reach the loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (answers.empty() && std::chrono::steady_clock::now() < deadline) platform::FrameLoop::main().turn(false);
    // The wait above runs on the real clock, since the other thread takes real time. If its 60
    // seconds pass without an answer, the list is still empty and the test stops here.
    ASSERT_EQ(answers, std::vector<bool>{true});
    // The folder name serves as both id and name, and the count of 3 is Trip's two files plus
    // Party's one. Party comes before Trip although its folder was created later.
    EXPECT_EQ(albumsOf("device"), (std::vector<std::string>{":All Photos:3", "Party:Party:1", "Trip:Trip:2"}));
    for (const auto& album : manager->deviceSource()->albums()) EXPECT_TRUE(album->getCoverImage()) << album->name;
    EXPECT_EQ(albumsOf("device_all"), std::vector<std::string>{":All Photos:3"});
}

}  // namespace
