/*
 * Checks ImageAssistant, which passes image requests to the native side and turns the statuses
 * that come back into ImageAssistantEvent objects. Each kind of processing has one slot that holds
 * the object of the running request until its reply arrives; a second request is refused
 * meanwhile. A test calls start() for a platform, makes a request, and plays the native answer
 * with reply(). Results can also be held back after lost access to the photos, until the app asks
 * for them. Android, iOS and the desktop take different paths for uploads and permissions, so the
 * platform chosen in a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AneFixture.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "platform/native/NativeRuntime.h"
#include "support/ScopedTempFolder.h"

using namespace mobile::ane;
using ane_test::AneFixture;
using ane_test::Collected;
using events::ImageAssistantEvent;

namespace {
struct Record {
    std::string name;
};
// Makes a new object per call, so a result can be matched to the request that brought it.
AnyObject record(const std::string& name) { return AnyObject(std::make_shared<Record>(Record{name})); }
}  // namespace

class ImageAssistantTest : public AneFixture {
protected:
    // The hub must be configured before the facade is built. When a test calls this again, the new
    // facade is constructed while the old one still exists; that works because use() has emptied
    // the register.
    void start(const char* platformName) {
        use(platformName);
        init();
        assistant = std::make_unique<ImageAssistant>();
        // Must be fetched again after each start, since use() installs a new runtime with contexts
        // of its own.
        c = ctx("ImageAssistant");
    }
    // sendStatus only queues the status, and flush() turns the loop so that it reaches the facade
    // before this returns.
    void reply(const std::string& type, const std::string& code) {
        c->sendStatus(type, code);
        flush();
    }
    std::unique_ptr<ImageAssistant> assistant;
    std::shared_ptr<platform::ScriptedNativeContext> c;
};

TEST_F(ImageAssistantTest, SecondRequestOfAKindIsRefusedAtOnce) {
    start("Android");
    Collected<ImageAssistantEvent> design;
    design.attach(*assistant, ImageAssistantEvent::DESIGN_IMAGE_READY);
    auto first = record("first"), second = record("second");
    assistant->processImageForDesign("/p/1.jpg", "a", first);
    assistant->processImageForDesign("/p/2.jpg", "a", second);
    // The refusal is sent synchronously, before any reply. It carries the second object, so the
    // caller knows which request failed.
    ASSERT_EQ(design.size(), 1u);  // within the call
    EXPECT_FALSE(design[0].result->success);
    EXPECT_EQ(design[0].result->error, "Already processing another design image");
    EXPECT_EQ(design[0].result->obj, second);
    // The refused request must not reach the native side, where its reply could be taken for that
    // of the first.
    EXPECT_EQ(c->count("processImageForDesign"), 1u);
    // Another kind is not blocked.
    assistant->processImageThumbnail("/p/2.jpg", "a", second);
    EXPECT_EQ(c->count("processImageThumbnail"), 1u);

    // The width is a text and the height a number; both are read as whole numbers. The path ends
    // up in thumbUrl.
    reply("DESIGN_IMAGE_READY", R"({"success":true,"path":"/c/d.jpg","width":"800","height":600})");
    ASSERT_EQ(design.size(), 2u);
    auto& r = *design[1].result;
    EXPECT_TRUE(r.success);
    // The reply does not name the request, so the object has to come from the slot.
    EXPECT_EQ(r.obj, first);
    ASSERT_TRUE(r.devicePhoto);
    EXPECT_EQ(r.devicePhoto->thumbUrl, "/c/d.jpg");
    EXPECT_EQ(r.devicePhoto->width, 800);
    EXPECT_EQ(r.devicePhoto->height, 600);
    assistant->processImageForDesign("/p/3.jpg", "a", second);  // the slot is free again
    EXPECT_EQ(c->count("processImageForDesign"), 2u);
}

TEST_F(ImageAssistantTest, BusyTextsPerKind) {
    // iOS is needed here: on Android an upload without a size is answered directly and would not
    // occupy its slot.
    start("iOS");
    struct Case {
        const char* type;
        const char* busy;
        std::function<void(const AnyObject&)> request;
    } cases[] = {
        {"THUMBNAIL_IMAGE_READY", "Already processing another thumbnail image",
         [&](const AnyObject& o) { assistant->processImageThumbnail("u", "a", o); }},
        {"UPLOAD_IMAGE_READY", "Already processing another upload image",
         [&](const AnyObject& o) { assistant->processImageForUpload("u", "a", o); }},
    };
    for (auto& k : cases) {
        // A new collector per kind keeps the events of one case out of the next.
        Collected<ImageAssistantEvent> got;
        got.attach(*assistant, k.type);
        k.request(record("1"));
        k.request(record("2"));
        ASSERT_EQ(got.size(), 1u) << k.type;
        EXPECT_EQ(got[0].result->error, k.busy);
    }
    Collected<ImageAssistantEvent> resized;
    resized.attach(*assistant, ImageAssistantEvent::IMAGE_RESIZING_COMPLETE);
    // For a resize the request itself is the object that comes back with the result, so no
    // separate record is given.
    auto req1 = std::make_shared<ResizeRequest>("/in.jpg", "/out.jpg");
    auto req2 = std::make_shared<ResizeRequest>("/in2.jpg", "/out2.jpg");
    req1->width = 100;
    req1->scaleMode = ResizeRequest::SCALE_MODE_ASPECT_FILL;
    assistant->resizeImage(req1);
    assistant->resizeImage(req2);
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].result->error, "Already resizing another image");
    EXPECT_EQ(resized[0].result->obj.as<ResizeRequest>(), req2);
    auto& sent = c->lastArgs("resizeImage")[0];
    EXPECT_EQ(sent.get("sourcePath").asText(), "/in.jpg");
    // The scale mode crosses to the native side as a number, 1 for SCALE_MODE_ASPECT_FILL.
    EXPECT_EQ(sent.get("scaleMode").toInt(), 1);
    // The test sets no quality, so 100 is the default of the request.
    EXPECT_EQ(sent.get("compressionQuality").toInt(), 100);
}

TEST_F(ImageAssistantTest, RequestWithoutAnObjectDoesNotBlock) {
    start("Android");
    // A slot counts as taken through the object it holds. With no object there is nothing to hold,
    // so both calls go through.
    assistant->processImageThumbnail("u1", "a");
    assistant->processImageThumbnail("u2", "a");
    EXPECT_EQ(c->count("processImageThumbnail"), 2u);
}

TEST_F(ImageAssistantTest, DirectUploadAnswerOnAndroid) {
    start("Android");
    Collected<ImageAssistantEvent> up;
    up.attach(*assistant, ImageAssistantEvent::UPLOAD_IMAGE_READY);
    auto obj = record("photo");
    // With no size given, the file itself is the answer and the event comes within the call. The
    // picture is not measured, so the width is 0.
    assistant->processImageForUpload("/photos/a.jpg", "album", obj);
    ASSERT_EQ(up.size(), 1u);
    auto& r = *up[0].result;
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.devicePhoto->thumbUrl, "/photos/a.jpg");
    EXPECT_EQ(r.devicePhoto->width, 0);
    EXPECT_EQ(r.obj, obj);
    EXPECT_EQ(c->count("processImageForUpload"), 0u);
    // Asking for a size means real work, so this time the request goes to the native side.
    assistant->processImageForUpload("/photos/a.jpg", "album", obj, 800, 600);
    auto& a = c->lastArgs("processImageForUpload");
    EXPECT_EQ(a[0].asText(), "/photos/a.jpg");
    EXPECT_EQ(a[1].asText(), "album");
    EXPECT_EQ(a[2].toInt(), 800);
    EXPECT_EQ(a[3].toInt(), 600);
    // The test passes no such argument; 90 is filled in by the facade.
    EXPECT_EQ(a[4].toInt(), 90);
    EXPECT_TRUE(assistant->hasDirectImageAccess());
}

TEST_F(ImageAssistantTest, IOSAlwaysAsksTheNativeSideForTheUploadFile) {
    start("iOS");
    // The same call without a size goes to the native side here, with 0 and 0 sent for the missing
    // size.
    assistant->processImageForUpload("ph://a", "album", record("x"));
    auto& a = c->lastArgs("processImageForUpload");
    EXPECT_EQ(a[2].toInt(), 0);
    EXPECT_EQ(a[3].toInt(), 0);
    EXPECT_EQ(a[4].toInt(), 90);
    EXPECT_FALSE(assistant->hasDirectImageAccess());
}

TEST_F(ImageAssistantTest, LostAccessHoldsResultsUntilShown) {
    start("Android");
    Collected<ImageAssistantEvent> access, thumbs, design;
    // Listening for this event is what makes holding possible; without a listener the same reply
    // is passed on as a plain failure.
    access.attach(*assistant, ImageAssistantEvent::IMAGES_ACCESS_ERROR);
    thumbs.attach(*assistant, ImageAssistantEvent::THUMBNAIL_IMAGE_READY);
    design.attach(*assistant, ImageAssistantEvent::DESIGN_IMAGE_READY);
    // The lost access is announced in place of the thumbnail failure, which is kept for later
    // along with the results that follow.
    reply("THUMBNAIL_IMAGE_READY", R"({"success":false,"details":"IMAGES_ACCESS_ERROR"})");
    EXPECT_EQ(access.size(), 1u);
    EXPECT_EQ(access[0].result, nullptr);
    EXPECT_EQ(thumbs.size(), 0u);
    EXPECT_TRUE(assistant->isHoldingEvents());
    reply("DESIGN_IMAGE_READY", R"({"success":false,"details":"IMAGES_ACCESS_ERROR"})");
    // A successful reply is held as well, since letting it pass would put it ahead of the earlier
    // failures.
    reply("THUMBNAIL_IMAGE_READY", R"({"success":true,"path":"p"})");
    EXPECT_EQ(access.size(), 1u);  // no second access event while held
    EXPECT_EQ(thumbs.size() + design.size(), 0u);

    // The collectors above keep one list per type and cannot show the order between types, so
    // these listeners write into a shared list.
    std::vector<std::string> order;
    assistant->addEventListener(ImageAssistantEvent::THUMBNAIL_IMAGE_READY,
                                [&](platform::Event& e) { order.push_back(e.type()); });
    assistant->addEventListener(ImageAssistantEvent::DESIGN_IMAGE_READY,
                                [&](platform::Event& e) { order.push_back(e.type()); });
    assistant->processEventsAfterAccessError();
    // The three held events come out in the order of arrival: the failed thumbnail, the failed
    // design image, then the good thumbnail.
    EXPECT_EQ(order, (std::vector<std::string>{"THUMBNAIL_IMAGE_READY", "DESIGN_IMAGE_READY",
                                                "THUMBNAIL_IMAGE_READY"}));
    EXPECT_EQ(thumbs[0].result->error, "IMAGES_ACCESS_ERROR");
    EXPECT_FALSE(assistant->isHoldingEvents());
    reply("THUMBNAIL_IMAGE_READY", R"({"success":true,"path":"q"})");
    // Two held thumbnails plus this direct one make 3.
    EXPECT_EQ(thumbs.size(), 3u);  // flows directly again
    reply("THUMBNAIL_IMAGE_READY", R"({"success":false,"details":"IMAGES_ACCESS_ERROR"})");
    // The release ended the first hold, so another loss of access is announced again, which makes
    // the second access event.
    EXPECT_EQ(access.size(), 2u);  // a new hold
}

TEST_F(ImageAssistantTest, LostAccessWithoutListenerIsAnOrdinaryFailure) {
    start("Android");
    Collected<ImageAssistantEvent> thumbs;
    thumbs.attach(*assistant, ImageAssistantEvent::THUMBNAIL_IMAGE_READY);
    reply("THUMBNAIL_IMAGE_READY", R"({"success":false,"details":"IMAGES_ACCESS_ERROR"})");
    ASSERT_EQ(thumbs.size(), 1u);
    // A hold ends through processEventsAfterAccessError(), and with nobody told of the loss there
    // would be no one to call it.
    EXPECT_FALSE(assistant->isHoldingEvents());
}

TEST_F(ImageAssistantTest, ReplyNobodyListensForStillFreesTheSlot) {
    start("Android");
    assistant->processImageThumbnail("u", "a", record("1"));
    // No listener is attached yet, but the reply must still clear the slot. Otherwise the next
    // request would be refused within its call.
    reply("THUMBNAIL_IMAGE_READY", R"({"success":true,"path":"p"})");
    Collected<ImageAssistantEvent> thumbs;
    thumbs.attach(*assistant, ImageAssistantEvent::THUMBNAIL_IMAGE_READY);
    assistant->processImageThumbnail("u", "a", record("2"));
    EXPECT_EQ(thumbs.size(), 0u);  // not refused
    EXPECT_EQ(c->count("processImageThumbnail"), 2u);
}

// Each load is answered once; albums ready with no load asked are the
// native side's news of a changed library.
TEST_F(ImageAssistantTest, AlbumsReadyWithNoLoadAskedAreAnnounced) {
    start("Android");
    Collected<ImageAssistantEvent> albums;
    albums.attach(*assistant, ImageAssistantEvent::DEVICE_ALBUMS_READY);
    // No load is open, so this reply counts as news.
    reply("DEVICE_ALBUMS_READY", R"({"success":true})");
    assistant->loadAlbums();
    assistant->loadAlbums();
    for (int i = 0; i < 3; ++i) reply("DEVICE_ALBUMS_READY", R"({"success":true})");
    ASSERT_EQ(albums.size(), 4u);
    // The two loads use up the second and third events; the fourth finds none open and is
    // announced again.
    const bool expected[] = {true, false, false, true};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(albums[i].announced, expected[i]) << i;
}

TEST_F(ImageAssistantTest, AlbumsAndCovers) {
    start("Android");
    Collected<ImageAssistantEvent> albums, covers;
    albums.attach(*assistant, ImageAssistantEvent::DEVICE_ALBUMS_READY);
    covers.attach(*assistant, ImageAssistantEvent::ALBUM_THUMBNAIL_READY);
    assistant->loadAlbums();
    // After a failure the details become the error and the album list is not fetched, as the count
    // of "getAlbums" shows.
    reply("DEVICE_ALBUMS_READY", R"({"success":false,"details":"D"})");
    EXPECT_EQ(albums[0].result->error, "D");
    EXPECT_FALSE(albums[0].result->albums);
    EXPECT_EQ(c->count("getAlbums"), 0u);
    // The status only says that the albums are ready; the list itself is then fetched with
    // getAlbums. The second count is a text on purpose and must still be read as 3.
    c->answer("getAlbums", NativeValue::parseJson(
                               R"([{"id":"","name":"All","imageCount":12},{"id":"7","name":"Trip","imageCount":"3"}])")
                               .value());
    reply("DEVICE_ALBUMS_READY", R"({"success":true})");
    ASSERT_TRUE(albums[1].result->albums);
    ASSERT_EQ(albums[1].result->albums->size(), 2u);
    EXPECT_EQ((*albums[1].result->albums)[1].name, "Trip");
    EXPECT_EQ((*albums[1].result->albums)[1].imageCount, 3);

    assistant->createAlbumThumbnail("7");
    EXPECT_EQ(c->lastArgs("createAlbumThumbnail")[0].asText(), "7");
    // This status has no payload, so success depends on the getAlbumThumbnail call that follows.
    // It has no answer yet, which gives the fixed failure text.
    reply("ALBUM_THUMBNAIL_READY", "");
    EXPECT_EQ(covers[0].result->error, "Failed getting thumbnail");
    c->answer("getAlbumThumbnail",
              NativeValue::object({{"nativeUrl", "/p/x.jpg"}, {"thumbUrl", "/c/x.jpg"}, {"creationDate", 1700000000}}));
    // The same status succeeds now that the fetch has an answer.
    reply("ALBUM_THUMBNAIL_READY", "");
    ASSERT_TRUE(covers[1].result->success);
    EXPECT_EQ(covers[1].result->devicePhoto->thumbUrl, "/c/x.jpg");
    EXPECT_EQ(covers[1].result->devicePhoto->creationDate, 1700000000);
}

TEST_F(ImageAssistantTest, FetchingCallsRunEvenWithoutListeners) {
    start("Android");
    reply("ALBUM_THUMBNAIL_READY", "");
    reply("URLS_CONVERSION_COMPLETE", "");
    // The fetch is made while the status is handled and does not depend on a listener for the
    // event.
    EXPECT_EQ(c->count("getAlbumThumbnail"), 1u);
    EXPECT_EQ(c->count("getConvertedUrls"), 1u);
}

TEST_F(ImageAssistantTest, UrlConversionAnswersTheFetchedList) {
    start("iOS");
    Collected<ImageAssistantEvent> done;
    done.attach(*assistant, ImageAssistantEvent::URLS_CONVERSION_COMPLETE);
    assistant->converLegacyUrls({"assets-library://1", "assets-library://2"});
    // The list is passed as one array argument, so its size is checked on the first argument and
    // not on the call.
    EXPECT_EQ(c->lastArgs("convertUrls")[0].size(), 2u);
    c->answer("getConvertedUrls", NativeValue::parseJson(R"(["ph://1", ""])").value());
    reply("URLS_CONVERSION_COMPLETE", "");
    auto urls = done[0].result->obj.as<std::vector<std::string>>();
    ASSERT_TRUE(urls);
    // The blank entry is kept, so the result stays as long as the list that was sent and positions
    // still match.
    EXPECT_EQ(*urls, (std::vector<std::string>{"ph://1", ""}));
}

TEST_F(ImageAssistantTest, AuthorisationByPlatform) {
    start("Android");
    EXPECT_EQ(assistant->getAuthStatus(), 0);
    // On Android the status comes from the runtime's permission and not from the native context. A
    // denial reads the same as no decision, 0.
    runtime->setPermission(platform::NativeRuntime::PERMISSION_CAMERA_ROLL, "denied");
    EXPECT_EQ(assistant->getAuthStatus(), 0);  // never 2 on Android
    runtime->setPermission(platform::NativeRuntime::PERMISSION_CAMERA_ROLL, "granted");
    EXPECT_EQ(assistant->getAuthStatus(), 1);
    EXPECT_EQ(c->count("getAuthStatus"), 0u);

    start("iOS");
    // On iOS the native number is passed on as it is, so 2 can occur there.
    c->answer("getAuthStatus", 2);
    EXPECT_EQ(assistant->getAuthStatus(), 2);
    start("Desktop");
    EXPECT_EQ(assistant->getAuthStatus(), 0);
}

TEST_F(ImageAssistantTest, AndroidPermissionRequestReportsTheChoice) {
    for (const char* choice : {"denied", "granted"}) {
        start("Android");
        // The scripted choice belongs to the runtime that start() has just installed, so it has to
        // be set after it.
        runtime->answerPermissionRequests(platform::NativeRuntime::PERMISSION_CAMERA_ROLL, choice);
        Collected<ImageAssistantEvent> done;
        done.attach(*assistant, ImageAssistantEvent::IMAGES_AUTH_REQUEST_COMPLETE);
        assistant->requestAccessAuth();
        // The choice is reported through the loop, so a caller must not expect the event before
        // the request returns.
        EXPECT_EQ(done.size(), 0u);
        flush();
        ASSERT_EQ(done.size(), 1u) << choice;
        EXPECT_EQ(done[0].result->success, std::string(choice) == "granted");
        // The runtime's permission request does the work on Android; the native function of the
        // same name is used on iOS, as checked below.
        EXPECT_EQ(c->count("requestAccessAuth"), 0u);
    }
    start("iOS");
    assistant->requestAccessAuth();
    EXPECT_EQ(c->count("requestAccessAuth"), 1u);
}

TEST_F(ImageAssistantTest, WithoutANativeSideProcessingFailsAtOnceAndFreesTheSlot) {
    start("Desktop");
    Collected<ImageAssistantEvent> thumbs;
    thumbs.attach(*assistant, ImageAssistantEvent::THUMBNAIL_IMAGE_READY);
    assistant->processImageThumbnail("u", "a", record("1"));
    assistant->processImageThumbnail("u", "a", record("2"));
    // Both requests fail within their calls. The second gets the same error as the first, so the
    // slot was freed before it came.
    ASSERT_EQ(thumbs.size(), 2u);
    EXPECT_EQ(thumbs[0].result->error, ImageAssistant::NO_NATIVE_PROCESSING);
    EXPECT_EQ(thumbs[1].result->error, ImageAssistant::NO_NATIVE_PROCESSING);  // not "busy"
    // The direct upload answer works on the desktop as well.
    Collected<ImageAssistantEvent> up;
    up.attach(*assistant, ImageAssistantEvent::UPLOAD_IMAGE_READY);
    // No size is asked for, so no native processing is needed and the file itself is the answer.
    assistant->processImageForUpload("/p.jpg", "a", record("3"));
    EXPECT_TRUE(up[0].result->success);
}

TEST_F(ImageAssistantTest, UnreadableReplyFreesTheSlotWithAFailure) {
    start("Android");
    Collected<ImageAssistantEvent> design;
    design.attach(*assistant, ImageAssistantEvent::DESIGN_IMAGE_READY);
    auto obj = record("1");
    assistant->processImageForDesign("u", "a", obj);
    // The payload cannot be parsed, but the status type still tells which slot it belongs to. The
    // request ends with a failure that carries its object, and the slot does not stay blocked.
    reply("DESIGN_IMAGE_READY", "{{{");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_FALSE(design[0].result->success);
    EXPECT_EQ(design[0].result->error, ImageAssistant::UNREADABLE_REPLY);
    EXPECT_EQ(design[0].result->obj, obj);
    assistant->processImageForDesign("u", "a", record("2"));
    EXPECT_EQ(c->count("processImageForDesign"), 2u);
    // An unknown type belongs to no slot, so it is dropped with a diagnostic line and no event.
    reply("SOMETHING_ELSE", "{}");
    EXPECT_TRUE(diagnostics.anyContains("Unknown status dropped: SOMETHING_ELSE"));
}

TEST_F(ImageAssistantTest, InitialiseMakesTheCacheFolder) {
    start("Android");
    test_support::ScopedTempFolder tmp;
    // The parent folder "assets" does not exist either, so the whole path has to be created.
    auto dir = (tmp / "assets" / ImageAssistant::CACHE_DIR_NAME).string();
    assistant->initialise(200, 1600, dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // The native side receives the two sizes and the folder unchanged and in the order of the
    // call.
    auto& a = c->lastArgs("initialise");
    EXPECT_EQ(a[0].toInt(), 200);
    EXPECT_EQ(a[1].toInt(), 1600);
    EXPECT_EQ(a[2].asText(), dir);
}
