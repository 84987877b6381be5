/*
 * Runs the facades against the runtime that the `--device` command line options install, with real
 * files and a local FTP server in place of scripted answers. A test builds its input in a
 * temporary folder, calls start() with the options, and then turns the main loop through
 * pumpUntil() until the expected events have come. The runtime is process-wide, so TearDown has to
 * take it out again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "AneFixture.h"
#include "mobile/ane/DeviceInfo.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/ane/events/NetEvents.h"
#include "mobile/ane/net/FTPClient.h"
#include "platform/display/ImageCodec.h"
#include "platform/native/NativeCommandLine.h"
#include "support/LoopbackFtpServer.h"
#include "support/ScopedTempFolder.h"

using namespace mobile::ane;
using ane_test::AneFixture;
using ane_test::Collected;
using events::FTPClientEvent;
using events::ImageAssistantEvent;

namespace {

// Turns the main loop until the condition holds, and gives false after 120 seconds. The limit uses
// the steady clock because the fixture puts the platform on a virtual one. The short sleep leaves
// time to work done outside the loop.
bool pumpUntil(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        platform::FrameLoop::main().turn(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The runtime a `--device` run installs.
class DeviceRun : public AneFixture {
protected:
    void start(std::vector<std::string> args) {
        // Index 0 holds the program name, so reading the options starts at 1.
        args.insert(args.begin(), "brisola_mobile");
        platform::NativeCommandLine cl;
        for (size_t i = 1; i < args.size(); ++i) ASSERT_TRUE(cl.consume(args, i)) << args[i];
        // The old scope has to end before the next is built; a plain assignment would construct
        // the new one first.
        runtimeScope.reset();
        runtimeScope = std::make_unique<platform::ScopedNativeRuntime>(platform::NativeRuntime::installed());
        cl.install();
        CorvaneExtension::resetForTesting();
        // Calls the hub directly, because the fixture's own init() would find its `runtime` member
        // empty and install the scripted Android runtime over this one.
        CorvaneExtension::init(ExtensionConfig{});
    }
    void TearDown() override {
        AneFixture::TearDown();
        // Removes the device runtime after the base has finished with it, so that later tests in
        // the process do not meet it.
        platform::NativeRuntime::install(nullptr);
    }
    test_support::ScopedTempFolder tmp{"ane-device"};
};

}  // namespace

TEST_F(DeviceRun, AndroidRunListsThePhotoFoldersAlbums) {
    platform::BitmapData pixel(8, 8, false, 0xFF808080);
    // The folder names serve as the album names: two pictures in Wedding and one in Pets, which
    // makes 3 for "All Photos".
    for (const char* p : {"photos/Wedding/a.jpg", "photos/Wedding/b.jpg", "photos/Pets/c.jpg"}) {
        std::filesystem::create_directories((tmp / p).parent_path());
        ASSERT_TRUE(platform::ImageCodec::writeJPEG(pixel, (tmp / p).string()));
    }
    start({"--device", "android", "--photos", (tmp / "photos").string()});
    EXPECT_EQ(CorvaneExtension::platform(), "Android");
    EXPECT_EQ(DeviceInfo::manufacturer(), "Google");

    ImageAssistant assistant;
    assistant.initialise(64, 256, (tmp / "cache" / ImageAssistant::CACHE_DIR_NAME).string());
    Collected<ImageAssistantEvent> ready;
    ready.attach(assistant, ImageAssistantEvent::DEVICE_ALBUMS_READY);
    assistant.loadAlbums();
    // The answer comes through the loop at a later time, so the test waits for the event before it
    // reads the result.
    ASSERT_TRUE(pumpUntil([&] { return ready.size() == 1; }));
    auto& r = *ready[0].result;
    ASSERT_TRUE(r.success);
    ASSERT_TRUE(r.albums);
    std::vector<std::string> names;
    for (auto& a : *r.albums) names.push_back(a.name + ":" + std::to_string(a.imageCount));
    EXPECT_EQ(names, (std::vector<std::string>{"All Photos:3", "Pets:1", "Wedding:2"}));

    // A thumbnail of one of them, through the facade's slot.
    Collected<ImageAssistantEvent> thumbs;
    thumbs.attach(assistant, ImageAssistantEvent::THUMBNAIL_IMAGE_READY);
    auto record = std::make_shared<int>(1);
    assistant.processImageThumbnail((tmp / "photos/Pets/c.jpg").string(), "Pets", AnyObject(record));
    ASSERT_TRUE(pumpUntil([&] { return thumbs.size() == 1; }));
    EXPECT_TRUE(thumbs[0].result->success);
    // The result must carry the very object given with the request, compared by pointer and not by
    // value.
    EXPECT_EQ(thumbs[0].result->obj.as<int>(), record);
    EXPECT_TRUE(std::filesystem::exists(thumbs[0].result->devicePhoto->thumbUrl));
}

TEST_F(DeviceRun, KioskLinkOverRealFtp) {
    test_support::LoopbackFtpServer server({"kiosk", "pw", tmp / "kiosk", true, false});
    std::filesystem::create_directories(tmp / "kiosk" / "Mobile");
    start({"--device", "ios", "--kiosk-ca", server.caFile()});
    FTPClient ftp;
    std::vector<std::string> seen;
    // The failure events are recorded too, so a refused connection or upload ends the wait at once
    // and shows up in the comparison.
    for (const char* t : {FTPClientEvent::CONNECTION_ESTABLISHED, FTPClientEvent::CONNECTION_FAILED,
                          FTPClientEvent::UPLOAD_COMPLETE, FTPClientEvent::UPLOAD_FAILED})
        ftp.addEventListener(t, [&](platform::Event& e) { seen.push_back(e.type()); });
    ftp.connect("127.0.0.1", server.port(), "kiosk", "pw", "Mobile", true, true);
    ASSERT_TRUE(pumpUntil([&] { return !seen.empty(); }));
    ASSERT_EQ(seen.back(), FTPClientEvent::CONNECTION_ESTABLISHED);
    ftp.uploadText("<order/>", "order.xml");
    ASSERT_TRUE(pumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen.back(), FTPClientEvent::UPLOAD_COMPLETE);
    // Reads the file on the server's side, which shows that the text landed in the folder named in
    // connect().
    EXPECT_EQ(tmp.read("kiosk/Mobile/order.xml"), "<order/>");
    ftp.disconnect();
}
