/*
 * Loads the device's albums as a chain of asynchronous steps: permission, album list, covers, then
 * the album sources. On Android and iOS execute() enters through permissionCheckThenLoad(), which
 * leads to loadAlbums() or showAccessError(); a desktop with a native photo side goes to
 * loadAlbums() directly. albumsLoaded() fills result_ and coverQueue_, and nextCover() works
 * through that queue. Once detain() has been called the paths meet in finish(), which ends the
 * subscriptions, publishes result_ and calls release() before it answers the callback.
 */
#include "mobile/controller/data/media/LoadDeviceAlbumsCommand.h"

#include "common/util/logging/Log.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/controller/data/media/DeviceAlbumEvent.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/AlbumImageUtil.h"
#include "platform/core/Clock.h"
#include "platform/framework/Injector.h"
#include "platform/native/OutsideExtensions.h"
#include "util/system/Platform.h"

namespace mobile::controller::data::media {

using common::util::logging::Log;
using model::transient::sources::AlbumSource;
using model::transient::sources::SourceIDs;
using platform::PhotoLibraryPermission;
using ui::dialogues::PromptOption;

namespace {

// A permission answer this fast means the system showed no question.
constexpr double NO_QUESTION_MS = 500;

// Prefers the injected properties to the running platform, so that execute() and the access
// question go by the same answer.
const ::util::system::Platform& platformOf(platform::Injector& in) {
    auto properties = in.tryGet<service::local::ApplicationProperties>();
    return properties ? properties->platform() : ::util::system::Platform::current();
}

}  // namespace

// --- the permission check ---------------------------------------------------

void ImageAuthorisationCommand::permissionCheckThenLoad(bool canRequestPermission) {
    auto& permission = platform::OutsideExtensions::photoLibraryPermission();
    // Read afresh on each entry, because the waits below end by calling this method again.
    PhotoLibraryPermission::Status status = permission.status();
    if (status == PhotoLibraryPermission::Status::Authorised) {
        loadAlbums();
        return;
    }
    // An authorised load has already gone on, so just the cases that may put a question to the
    // user wait for the transition.
    auto nav = injector().tryGet<module::navigation::NavManager>();
    if (nav && nav->isTransitioning()) {
        auto tracker = life_.tracker();
        waiting_ = nav->transitioningChanged().connect(tracker, [this, canRequestPermission] {
            // Freed before the call, which may need waiting_ again for the permission answer.
            waiting_.disconnect();
            permissionCheckThenLoad(canRequestPermission);
        });
        return;
    }
    // lastRequestMs_ is 0 until a request has been answered. An answer after 120 ms that left the
    // status undecided becomes Denied here, while one after 2000 ms goes on below; an authorised
    // one has returned earlier. Going back to 0 lets a later Retry make a request of its own.
    if (lastRequestMs_ > 0 && lastRequestMs_ < NO_QUESTION_MS) {
        lastRequestMs_ = 0;
        status = PhotoLibraryPermission::Status::Denied;
    }
    if (status == PhotoLibraryPermission::Status::NotDetermined ||
        status == PhotoLibraryPermission::Status::RationaleRequired) {
        // False on the way back from a request, so a status that is still undecided leads to the
        // access question and not to a second request.
        if (!canRequestPermission) {
            showAccessError(false);
            return;
        }
        // The start time and the connection come before requestAuthorisation(), so that an answer
        // given within that call is heard and timed.
        requestStartedAt_ = platform::Clock::current().now();
        auto tracker = life_.tracker();
        waiting_ = permission.authorisationChanged().connect(tracker, [this] {
            waiting_.disconnect();
            lastRequestMs_ = platform::Clock::current().now() - requestStartedAt_;
            permissionCheckThenLoad(false);
        });
        permission.requestAuthorisation();
        return;
    }
    showAccessError(true);
}

// --- the album load ---------------------------------------------------------

void LoadDeviceAlbumsCommand::execute() {
    const auto& platform = platformOf(injector());
    Log::d(std::string("execute(). Platform: ") + platform.toString(), tag());
    if (platform == ::util::system::Platform::ANDROID || platform == ::util::system::Platform::IOS) {
        // Comes before the first asynchronous step; finish() has the matching release().
        detain();
        permissionCheckThenLoad(true);
        return;
    }
    // A desktop with a photo library (the user's pictures) asks nobody.
    if (ane::CorvaneExtension::hasNativeSide(ane::ImageAssistant::CONTEXT_TYPE)) {
        detain();
        loadAlbums();
        return;
    }
    Log::w("Cannot load albums because we are on non-device platform: " + platform.toString(), tag());
    if (auto manager = injector().tryGet<module::albumSource::SourceManager>())
        if (auto device = manager->deviceSource()) device->setState(AlbumSource::STATE_UNAVAILABLE);
    // Nothing was detained on this path, so it answers the callback itself and leaves finish()
    // out.
    if (const auto& done = eventAs<DeviceAlbumEvent>().onComplete()) done(false);
}

// The flag is true once access counts as denied and false while the system is still undecided;
// only Android has a separate text for each. Without a dialogue proxy nobody can be asked, and the
// load ends as failed.
void LoadDeviceAlbumsCommand::showAccessError(bool isResetMessageRequired) {
    auto proxy = injector().tryGet<ui::dialogues::CommunicationProxy>();
    if (!proxy) {
        finish(false);
        return;
    }
    const bool android = platformOf(injector()) == ::util::system::Platform::ANDROID;
    const char* key = !android                 ? "permissionResetInstructionsIOS6"
                      : isResetMessageRequired ? "permissionResetInstructionsAndroid"
                                               : "photosPermissionRationaleAndroid";
    auto properties = injector().tryGet<service::local::ApplicationProperties>();
    const std::string appName = properties ? properties->name() : std::string();
    auto tracker = life_.tracker();
    proxy->ask(key, std::string("noAccessToPhotos"),
               [this, tracker](const ui::dialogues::PromptOptionPtr& option) {
                   // finish() expires life_, so the tracker is tested before `this` is touched.
                   if (tracker.expired()) return;
                   if (option == PromptOption::RETRY) permissionCheckThenLoad(true);
                   else finish(false);
               },
               {PromptOption::CANCEL, PromptOption::RETRY}, {appName});
}

void LoadDeviceAlbumsCommand::loadAlbums() {
    Log::d("loadAlbums()", tag());
    auto assistant = injector().tryGet<ane::ImageAssistant>();
    if (!assistant) {
        Log::w("Albums were null", tag());
        finish(false);
        return;
    }
    // Subscribed before the request, so that an answer sent from within loadAlbums() is not
    // missed.
    albumsReady_ = assistant->subscribe(ane::events::ImageAssistantEvent::DEVICE_ALBUMS_READY,
                                        [this](platform::Event& e) { albumsLoaded(e); }, 0, life_.tracker());
    assistant->loadAlbums();
}

void LoadDeviceAlbumsCommand::albumsLoaded(platform::Event& event) {
    // One answer is enough: a second one would append the same albums to coverQueue_ again.
    albumsReady_.cancel();
    Log::d("Albums loaded", tag());
    auto* answer = dynamic_cast<ane::events::ImageAssistantEvent*>(&event);
    if (!answer || !answer->result || !answer->result->success || !answer->result->albums) {
        Log::w("Albums were null", tag());
        finish(false);
        return;
    }
    auto manager = injector().tryGet<module::albumSource::SourceManager>();
    auto device = manager ? manager->deviceSource() : nullptr;
    // From here on a list counts as received, even an empty one: no albums still leads to
    // finish(true) and empties the sources.
    result_.emplace();
    for (const auto& native : *answer->result->albums) {
        // Takes the Album that the device source already holds for this id, so its cover survives
        // the reload.
        auto album = device ? device->findAlbum(native.id) : nullptr;
        if (!album) album = std::make_shared<model::domain::Album>(model::domain::Album::DEVICE_REMOTE_ID, native.id);
        album->name = native.name;
        // A changed count is taken as changed content: 12 stored against 15 reported queues the
        // album even if it has a cover. With equal counts it is queued only when the cover is
        // missing and the album holds images, as an empty one has nothing to show.
        if (album->getImageCount() != native.imageCount) {
            album->setImageCount(native.imageCount);
            coverQueue_.push_back(album);
        } else if (!album->getCoverImage() && album->getImageCount() != 0) {
            coverQueue_.push_back(album);
        }
        result_->push_back(album);
    }
    if (coverQueue_.empty()) {
        finish(true);
        return;
    }
    auto assistant = injector().get<ane::ImageAssistant>();
    // One subscription serves the whole queue. A thumbnail is matched to its album by coverIndex_
    // alone, which holds because nextCover() asks for one cover and the next request waits for its
    // answer.
    thumbnailReady_ = assistant->subscribe(ane::events::ImageAssistantEvent::ALBUM_THUMBNAIL_READY,
                                           [this](platform::Event& e) {
                                               auto* a = dynamic_cast<ane::events::ImageAssistantEvent*>(&e);
                                               const auto& album = coverQueue_[coverIndex_];
                                               // A failed thumbnail leaves the album's cover as it
                                               // was, and the queue still moves on.
                                               if (a && a->result && a->result->success && a->result->devicePhoto)
                                                   album->setCoverImage(util::AlbumImageUtil::convertDevicePhoto(
                                                       *a->result->devicePhoto, album->getExternalId().value_or("")));
                                               ++coverIndex_;
                                               nextCover();
                                           },
                                           0, life_.tracker());
    nextCover();
}

void LoadDeviceAlbumsCommand::nextCover() {
    if (coverIndex_ >= coverQueue_.size()) {
        thumbnailReady_.cancel();
        finish(true);
        return;
    }
    injector().get<ane::ImageAssistant>()->createAlbumThumbnail(coverQueue_[coverIndex_]->getExternalId().value_or(""));
}

void LoadDeviceAlbumsCommand::finish(bool success) {
    // Expired first, so that an access question answered later finds its tracker dead.
    life_.expire();
    albumsReady_.cancel();
    thumbnailReady_.cancel();
    // After a failure the sources keep the lists they had.
    const bool received = success && result_.has_value();
    if (received) {
        auto manager = injector().tryGet<module::albumSource::SourceManager>();
        if (auto all = manager ? manager->deviceAllSource() : nullptr) {
            std::vector<model::domain::AlbumPtr> allPhotos;
            // The all-photos album is told by its empty external id. It goes to its own source and
            // also stays in the device list below.
            for (const auto& a : *result_)
                if (a->getExternalId().value_or("").empty()) allPhotos.push_back(a);
            all->setAlbumsListSource(std::move(allPhotos), true);
        }
        if (auto device = manager ? manager->deviceSource() : nullptr) device->setAlbumsListSource(*result_, true);
    }
    // Copied before release(), since it is called afterwards and no member is used past that
    // point. By then the sources are filled, so the callback can read the new albums from them.
    auto done = eventAs<DeviceAlbumEvent>().onComplete();
    release();
    if (done) done(received);
}

}  // namespace mobile::controller::data::media
