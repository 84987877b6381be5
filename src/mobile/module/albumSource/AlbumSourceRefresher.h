#pragma once

#include <memory>

#include "mobile/model/transient/sources/AlbumSource.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"

namespace mobile::module::albumSource {

// The stale-album countdown of one non-device source: each entry into
// "loaded" arms one countdown of the interval; when it ends, and once the
// refresher is active, the source is flagged for a refresh (provided it
// stayed "loaded"). A new interval applies from the next arming.
class AlbumSourceRefresher {
public:
    AlbumSourceRefresher(model::transient::sources::AlbumSourcePtr source, double refreshTimeMs);
    ~AlbumSourceRefresher();
    AlbumSourceRefresher(const AlbumSourceRefresher&) = delete;
    AlbumSourceRefresher& operator=(const AlbumSourceRefresher&) = delete;

    const model::transient::sources::AlbumSourcePtr& source() const { return source_; }
    bool active() const { return active_; }
    void setActive(bool value);
    void updateRefreshInterval(double refreshTimeMs) { interval_ = refreshTimeMs; }
    void dispose();

private:
    void onSourceChange();
    void onTimer();
    void deliver();

    model::transient::sources::AlbumSourcePtr source_;
    double interval_;
    bool running_ = false;
    bool active_ = false;
    bool pending_ = false;
    std::unique_ptr<platform::Timer> timer_;
    platform::Subscription sourceChanged_;
    platform::ScopedConnection timerTick_;
};

}  // namespace mobile::module::albumSource
