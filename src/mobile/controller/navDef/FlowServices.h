#pragma once

// What the flows use of subsystems above navigation, each the least the
// flows need, bound by the module that implements it (looked up
// optionally: an unbound one is a module not composed, and the step is
// skipped). The ordering road's services are in OrderingServices.h, the
// account's in AccountServices.h, the screens' configuration in
// ScreenInterfaces.h.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/collections/MutableList.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/model/transient/ImageSelectionMode.h"
#include "platform/core/Signal.h"
#include "platform/core/Value.h"

namespace mobile::controller::navDef {

using AlbumSourcePtr = std::shared_ptr<model::transient::AlbumSource>;

// The photo sources (subsystem 16): the album source and album that photo
// selection opens (none: the default), the device and the account's online
// album sources, and their loading.
// - refreshSource answers false at once for a source that is not loaded.
// - requestRevive answers true at once for a loaded source, loads one that
//   is neither loaded nor loading and answers its outcome, and answers
//   nothing for a source that is loading already: its end is told by
//   stateChanged.
class SourceManager {
public:
    static constexpr const char* LOADED = "loaded";
    static constexpr const char* LOADING = "loading";
    using Completion = std::function<void(bool success)>;

    virtual ~SourceManager() = default;
    virtual AlbumSourcePtr selectedSource() const = 0;
    virtual void setSelectedSource(AlbumSourcePtr source) = 0;
    virtual model::domain::AlbumPtr selectedAlbum() const = 0;
    virtual void setSelectedAlbum(model::domain::AlbumPtr album) = 0;
    virtual AlbumSourcePtr deviceAlbumType() const = 0;
    virtual AlbumSourcePtr onlineAlbumType() const = 0;
    // The source's state ("loaded", "loading", or another) and whether its albums are stale.
    virtual std::string state(const model::transient::AlbumSource& source) const = 0;
    virtual bool refreshRequired(const model::transient::AlbumSource& source) const = 0;
    virtual void refreshSource(const AlbumSourcePtr& source, Completion onComplete) = 0;
    virtual void requestRevive(const AlbumSourcePtr& source, Completion onComplete) = 0;
    // A source's state changed (a load began or ended).
    virtual platform::Signal<model::transient::AlbumSource*>& stateChanged() = 0;

    // Photo selection opens the device's albums, with no album chosen.
    void selectDeviceSourceWithoutAlbum() {
        setSelectedSource(deviceAlbumType());
        setSelectedAlbum(nullptr);
    }
    // Switches the periodic refresh of every registered album source on or
    // off; a refresh that fell due while off is made when switched on.
    virtual void updateRefreshStatus(bool active) = 0;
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

using ImageSelectionMode = model::transient::ImageSelectionMode;

// The photos being collected for a purpose.
using ImageList = common::collections::MutableList<model::domain::AlbumImagePtr>;
using ImageListPtr = std::shared_ptr<ImageList>;

// Where photos chosen for a purpose are collected (a cart item, an upload
// into an online album, the transfer queue), mapped under its name
// ("CartSelectMediaAdapter", "UploadSelectMediaAdapter",
// "TransferSelectMediaAdapter"). A collection runs from startAddingImages
// to finishAddingImages; getSelectedList is none outside one. Destinations
// that accept only MULTI_IMAGE throw std::logic_error "Only
// ImageSelectionMode.MULTI_IMAGE mode is supported" for another mode.
class ISelectMediaDestination {
public:
    virtual ~ISelectMediaDestination() = default;
    virtual ImageListPtr getSelectedList() const = 0;
    virtual void startAddingImages(int mode) = 0;
    virtual void finishAddingImages(bool commitSelections) = 0;
};

// A destination that collects several photos into a list of its own (the
// account upload's and the kiosk transfer's): MULTI_IMAGE only, and a
// collection that is not committed leaves the list empty.
class MultiImageDestination : public ISelectMediaDestination {
public:
    ImageListPtr getSelectedList() const override { return collecting_ ? selected_ : nullptr; }
    void startAddingImages(int mode) override {
        if (mode != ImageSelectionMode::MULTI_IMAGE)
            throw std::logic_error("Only ImageSelectionMode.MULTI_IMAGE mode is supported");
        collecting_ = true;
    }
    void finishAddingImages(bool commitSelections) override {
        if (!commitSelections) selected_->clear();
        collecting_ = false;
    }
    // The photos collected so far (kept once committed).
    const ImageListPtr& selected() const { return selected_; }

private:
    ImageListPtr selected_ = std::make_shared<ImageList>();
    bool collecting_ = false;
};

}  // namespace mobile::controller::navDef
