#pragma once

// What the start-up and mode flows use of subsystems above navigation,
// each the least the flows need, bound by the module that implements it
// (looked up optionally: an unbound one is a module not composed, and the
// step is skipped).

#include <memory>
#include <string>

#include "mobile/model/transient/AlbumSource.h"
#include "mobile/model/transient/ImageSelectionMode.h"

namespace mobile::controller::navDef {

// The photo sources: the album source and album photo selection opens, and
// what the application's activation asks of them.
class SourceManager {
public:
    virtual ~SourceManager() = default;
    // Photo selection opens the device's albums, with no album chosen.
    virtual void selectDeviceSourceWithoutAlbum() = 0;
    // Switches the periodic refresh of every registered album source on or
    // off; a refresh that fell due while off is made when switched on.
    virtual void updateRefreshStatus(bool active) = 0;
    // The album source with the id "device", or null when none is registered.
    virtual std::shared_ptr<model::transient::AlbumSource> deviceAlbumType() const = 0;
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

// Where photos chosen for a purpose are collected (the transfer queue, an
// upload, a cart item), by its registered name.
class ISelectMediaDestination {
public:
    virtual ~ISelectMediaDestination() = default;
    virtual void startAddingImages(int mode) = 0;
    virtual void finishAddingImages(bool commitSelections) = 0;
};

using ImageSelectionMode = model::transient::ImageSelectionMode;

}  // namespace mobile::controller::navDef
