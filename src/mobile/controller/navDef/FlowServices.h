#pragma once

// What the start-up and mode flows use of subsystems above navigation,
// each the least the flows need, bound by the module that implements it
// (looked up optionally: an unbound one is a module not composed, and the
// step is skipped).

#include <memory>
#include <string>

#include "platform/core/Value.h"

namespace mobile::controller::navDef {

// A photo source as the application's activation sees it.
class AlbumSource {
public:
    virtual ~AlbumSource() = default;
    // Marks the source for a reload of its albums (only while it is active);
    // the photo screens reload a marked source when it is next chosen.
    virtual void refreshRequested() = 0;
};

// The photo sources: the album source and album photo selection opens, and
// the periodic refresh the application's activation switches.
class SourceManager {
public:
    virtual ~SourceManager() = default;
    // Photo selection opens the device's albums, with no album chosen.
    virtual void selectDeviceSourceWithoutAlbum() = 0;
    // Switches the periodic refresh of every registered source on or off.
    virtual void updateRefreshStatus(bool active) = 0;
    // The source with the id "device", or none when none is registered.
    virtual std::shared_ptr<AlbumSource> deviceAlbumType() const = 0;
};

// The wireless transfer to a kiosk: its queue and session.
class DeviceImageTransferService {
public:
    virtual ~DeviceImageTransferService() = default;
    virtual std::size_t queueSize() const = 0;
    virtual int transfersCount() const = 0;
    // Ends the session; true sends the completion marker first.
    virtual void closeSession(bool sendDoneFile) = 0;
};

// Deep links: the session starts once the first flow runs; errors are ignored.
class DeepLinkService {
public:
    virtual ~DeepLinkService() = default;
    virtual void initialise() = 0;
};

// The analytics events the flows send ("SCREEN_VIEWED" with its screen name).
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void track(const std::string& event, const platform::Value& properties) = 0;
};

// Where photos chosen for a purpose are collected (the transfer queue, an
// upload, a cart item), by its registered name.
class ISelectMediaDestination {
public:
    virtual ~ISelectMediaDestination() = default;
    virtual void startAddingImages(int mode) = 0;
    virtual void finishAddingImages(bool commitSelections) = 0;
};

// ImageSelectionMode.
struct ImageSelectionMode {
    static constexpr int MULTI_IMAGE = 0;
    static constexpr int SINGLE_IMAGE = 1;
    static constexpr int ADD_IMAGES = 2;
};

}  // namespace mobile::controller::navDef
