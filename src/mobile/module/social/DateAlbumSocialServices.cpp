/*
 * Lists every photo of an Instagram or Dropbox account and groups them into date albums.
 * loadAlbums() starts one image request, onListed() turns its result into app images through an
 * AlbumSorter, and answer() hands the finished list to the waiting callers. listing_ marks a run
 * from the request until the sorting ends, so calls made meanwhile join it. The two services at
 * the end differ in source id, log tag and the client they make.
 */
#include "mobile/module/social/DateAlbumSocialServices.h"

#include "common/util/logging/Log.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/util/AlbumImageUtil.h"
#include "platform/framework/Injector.h"
#include "social/dropbox/Dropbox.h"
#include "social/instagram/Instagram.h"
#include "ui/localization/ILocaleResolver.h"

namespace mobile::module::social {

using common::util::logging::Log;
using ::social::core::vo::Image;

DateAlbumSocialService::DateAlbumSocialService(platform::Injector& injector, std::string sourceId, std::string logTag)
    : BaseSocialService(injector, std::move(sourceId)),
      hosts_(injector.tryGet<SocialHosts>()),
      texts_(injector.tryGet<::ui::localization::ILocaleResolver>()) {
    setLogTag(std::move(logTag));
}

// Both the request's handler and the sorter's callback capture this, so they are detached before
// the members go.
DateAlbumSocialService::~DateAlbumSocialService() {
    listed_.disconnect();
    if (sorter_) sorter_->dispose();
}

void DateAlbumSocialService::loadAlbums(AlbumsCompletion onComplete) {
    if (!listing_) {
        // Only a signed-in account has photos to list.
        const bool signedIn = state() == SocialServiceStates::STATE_AUTHENTICATED;
        // A null request covers every case in which no listing can start; the caller is then
        // answered at once with null and listing_ stays empty, so a later call can try again.
        auto request = signedIn && client() ? client()->getImages() : nullptr;
        if (!request) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        listing_ = request;
        listed_ = request->requestComplete.connectOnce([this](::social::core::api::SocialAPIRequest&) { onListed(); });
    }
    if (onComplete) callbacks_.push_back(std::move(onComplete));
}

void DateAlbumSocialService::onListed() {
    if (listing_->error()) {
        Log::e("onGetImageComplete(): " + listing_->error()->toString(), logTag());
        listing_.reset();
        answer(nullptr);
        return;
    }
    // An absent image list becomes an empty one, so the sorter still runs and the callers still
    // get an answer.
    auto images = std::make_shared<const std::vector<Image>>(listing_->images.value_or(std::vector<Image>{}));
    std::function<model::domain::AlbumImagePtr(const Image&)> parser;
    auto manager = injector().tryGet<albumSource::SourceManager>();
    // A registered album source supplies its own parser; without one the photos are converted with
    // the source id alone, which the lambda copies.
    if (auto source = manager ? manager->getAlbumSource(sourceId()) : nullptr)
        parser = util::AlbumImageUtil::createSocialImagesParser(source);
    else
        parser = [id = sourceId()](const Image& image) { return util::AlbumImageUtil::convertSocialImage(image, id); };
    sorter_ = std::make_unique<AlbumSorter>();
    sorter_->init(texts_);
    sorter_->processImages<Image>(images, parser, [this](std::vector<model::domain::AlbumPtr> albums) {
        listing_.reset();
        sorter_.reset();
        answer(std::make_shared<std::vector<model::domain::AlbumPtr>>(std::move(albums)));
    });
}

void DateAlbumSocialService::answer(std::shared_ptr<std::vector<model::domain::AlbumPtr>> albums) {
    // The list is detached first, so a callback that calls loadAlbums() again is queued for the
    // next run. The callbacks share one vector, so a change made by one is seen by the others.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) callback(albums);
}

void DateAlbumSocialService::onStateChanged(const std::string& previousState) {
    (void)previousState;
    // Only a running listing that has lost its signed-in account needs ending.
    if (!listing_ || state() == SocialServiceStates::STATE_AUTHENTICATED) return;
    listed_.disconnect();
    // An existing sorter means the request has already completed, so the sorter is what must be
    // stopped; otherwise the request is still running and is cancelled.
    if (sorter_) {
        sorter_->dispose();
    } else {
        listing_->cancel();
    }
    listing_.reset();
    sorter_.reset();
    answer(nullptr);
}

InstagramServiceImpl::InstagramServiceImpl(platform::Injector& injector)
    : DateAlbumSocialService(injector, model::transient::sources::SourceIDs::INSTAGRAM, "InstagramServiceImpl") {}

std::unique_ptr<::social::core::SocialAPIClient> InstagramServiceImpl::createAPIClient() {
    // Returning null when the hosts are not configured leaves the service without a client, and so
    // inactive.
    if (!hosts() || !hosts()->hasInstagram()) return nullptr;
    return std::make_unique<::social::instagram::Instagram>(hosts()->instagram);
}

DropboxServiceImpl::DropboxServiceImpl(platform::Injector& injector)
    : DateAlbumSocialService(injector, model::transient::sources::SourceIDs::DROPBOX, "DropboxServiceImpl") {}

std::unique_ptr<::social::core::SocialAPIClient> DropboxServiceImpl::createAPIClient() {
    if (!hosts() || !hosts()->hasDropbox()) return nullptr;
    return std::make_unique<::social::dropbox::Dropbox>(hosts()->dropbox);
}

}  // namespace mobile::module::social
