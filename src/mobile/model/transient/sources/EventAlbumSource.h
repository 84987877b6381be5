#pragma once

#include <memory>

#include "mobile/model/transient/sources/AlbumSource.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::model::transient::sources {

// The online account's event albums as a source of their own: a live view
// of the online source's albums flagged as events. Its id, activity, state
// and "change" announcements are the online source's; setting its state
// does nothing, it is never flagged for a refresh and never registered.
class EventAlbumSource final : public AlbumSource {
public:
    static constexpr const char* NAME_LOCALE = "eventsSource";

    explicit EventAlbumSource(AlbumSourcePtr online);

    bool active() const override { return online_->active(); }
    void setActive(bool) override {}
    AlbumList& albums() override { return events_; }
    bool refreshRequired() const override { return false; }
    std::string state() const override { return online_->state(); }
    void setState(const std::string&) override {}
    platform::EventDispatcher& changeDispatcher() override { return online_->changeDispatcher(); }

    const AlbumSourcePtr& online() const { return online_; }

private:
    void regenerate();

    AlbumSourcePtr online_;
    AlbumList events_;
    platform::Subscription onlineChanged_;
};

}  // namespace mobile::model::transient::sources
