/*
 * Times how long an album source has been loaded and asks it to refresh when that time is up. The
 * timer and activation both end in deliver(), so the request goes out on whichever comes second.
 */
#include "mobile/module/albumSource/AlbumSourceRefresher.h"

namespace mobile::module::albumSource {

using model::transient::sources::AlbumSource;

AlbumSourceRefresher::AlbumSourceRefresher(model::transient::sources::AlbumSourcePtr source, double refreshTimeMs)
    : source_(std::move(source)), interval_(refreshTimeMs) {
    sourceChanged_ = source_->changeDispatcher().subscribe(platform::Event::CHANGE,
                                                           [this](platform::Event&) { onSourceChange(); });
    // The source may already be loaded, in which case no change event would start the countdown.
    onSourceChange();
}

AlbumSourceRefresher::~AlbumSourceRefresher() { dispose(); }

void AlbumSourceRefresher::onSourceChange() {
    // A change drops both a running countdown and an undelivered refresh; only a loaded source
    // starts afresh.
    pending_ = false;
    running_ = false;
    if (timer_) timer_->reset();
    if (source_->state() != AlbumSource::STATE_LOADED) return;
    running_ = true;
    if (!timer_) {
        timer_ = std::make_unique<platform::Timer>(interval_, 1);
        timerTick_ = platform::ScopedConnection(timer_->tick.connect([this] { onTimer(); }));
    } else {
        timer_->setDelay(interval_);
    }
    timer_->start();
}

void AlbumSourceRefresher::onTimer() {
    pending_ = true;
    timer_->stop();
    deliver();
}

void AlbumSourceRefresher::setActive(bool value) {
    if (value == active_) return;
    active_ = value;
    deliver();
}

void AlbumSourceRefresher::deliver() {
    if (!pending_ || !active_ || !running_) return;
    // Cleared before the call, because the request may change the source and re-enter
    // onSourceChange().
    pending_ = false;
    source_->refreshRequested();
}

void AlbumSourceRefresher::dispose() {
    active_ = false;
    timerTick_.disconnect();
    timer_.reset();
    sourceChanged_.cancel();
}

}  // namespace mobile::module::albumSource
