/*
 * Ties recycling to view interest: losing it blanks the source and hands it to the callback stored
 * by setLocalUrl or setNotifier, so one of those comes first. A remote source also listens for two
 * events, and whichever comes first ends both subscriptions and drops the notifier before the
 * address or error content is assigned.
 */
#include "mobile/service/media/ImageSources.h"

#include "mobile/ui/DownloadEvents.h"

namespace mobile::service::media {

void ImageSourceLocal::setLocalUrl(std::string url, Recycle recycle) {
    recycle_ = std::move(recycle);
    assignUrl(std::move(url));
}

void ImageSourceLocal::updateAfterInterestChange(bool hasInterest) {
    if (hasInterest) return;
    setCropRatio(0);
    assignUrl(std::nullopt);
    // Taken out before the call, so the callback gets a source that holds no callback any more and
    // may set a new one.
    auto recycle = std::move(recycle_);
    recycle_ = nullptr;
    if (recycle) recycle(std::static_pointer_cast<ImageSourceLocal>(shared_from_this()));
}

void ImageSourceRemote::setNotifier(std::shared_ptr<ui::DownloadNotifier> notifier, const std::string& completeType,
                                    const std::string& failType, Recycle recycle) {
    notifier_ = std::move(notifier);
    recycle_ = std::move(recycle);
    listening_.clear();
    listening_.push_back(notifier_->subscribe(completeType, [this](platform::Event& e) { ended(e, true); }));
    listening_.push_back(notifier_->subscribe(failType, [this](platform::Event& e) { ended(e, false); }));
}

void ImageSourceRemote::ended(platform::Event& event, bool complete) {
    // Keeps the source alive to the end, as whatever reacts to the new content may drop its last
    // owner.
    auto keep = shared_from_this();
    listening_.clear();
    notifier_.reset();
    if (complete) assignUrl(static_cast<ui::AbstractDownloadEvent&>(event).localUrl);
    else assignErrorContent();
}

void ImageSourceRemote::updateAfterInterestChange(bool hasInterest) {
    if (hasInterest) return;
    setCropRatio(0);
    assignUrl(std::nullopt);
    listening_.clear();
    auto notifier = std::move(notifier_);
    notifier_.reset();
    auto recycle = std::move(recycle_);
    recycle_ = nullptr;
    if (recycle) recycle(std::static_pointer_cast<ImageSourceRemote>(shared_from_this()), notifier);
}

}  // namespace mobile::service::media
