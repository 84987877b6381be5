#pragma once

#include <string>

#include "platform/core/Value.h"

namespace mobile::module::analytics::events {

// The base of every analytics event; reporting one does nothing here.
class TrackableEvent {
public:
    virtual ~TrackableEvent() = default;
    virtual void track() {}
};

// An event of the catalogue: a fixed name and a property object (undefined
// for an event without one), reported through the Mixpanel facade, which
// sends the properties as JSON text. Nothing leaves before the user's
// consent: the facade holds reports until its initialisation and drops
// them while the user has opted out. In a debugging runtime whose
// configuration does not support Mixpanel, track() returns at once.
//
//   MPScreenViewed(MPScreenViewed::APP_SETTINGS).track();
class MPTrackableEvent : public TrackableEvent {
public:
    MPTrackableEvent(std::string eventName, platform::Value props);

    void track() final;

    const std::string& eventName() const { return eventName_; }
    const platform::Value& props() const { return props_; }

protected:
    platform::Value& mutableProps() { return props_; }

private:
    std::string eventName_;
    platform::Value props_;
};

}  // namespace mobile::module::analytics::events
