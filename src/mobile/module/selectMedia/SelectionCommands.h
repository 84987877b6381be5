#pragma once

#include <memory>

#include "mobile/model/domain/Album.h"
#include "mobile/module/selectMedia/ISelectMediaDestination.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "platform/framework/Command.h"

namespace mobile::service::local {
class LocalPersistence;
}

namespace mobile::module::selectMedia {

// Turns a batch of picks into photo records of the customer's temporary
// album, one pick at a time (each after the previous one's database work),
// and places them in the destination's working list, whose announcements
// are held back for the batch. A stored record of the same photo is reused:
// device photos by native URL (for an upload, of the same upload album),
// online photos by remote id, social photos by external id. A failed read
// counts as none found and a failed write is logged; the pick is placed.
class AbstractImageSelectionCommand : public platform::Command {
public:
    void execute() override;

protected:
    virtual ISelectMediaDestination* selectionDest() = 0;
    virtual model::domain::AlbumPtr uploadAlbum() { return nullptr; }
    virtual bool sortByDate() { return false; }

private:
    void next();
    void takeAlbumImage(const model::domain::AlbumImagePtr& image);
    void takeDevicePhoto(const ane::DevicePhotoPtr& photo);
    void insertThenPlace(const model::domain::AlbumImagePtr& image);
    void place(model::domain::AlbumImagePtr image);
    void end(bool stopped);
    std::string sourceAlbumId() const;

    ImageSelectionEvent* event_ = nullptr;
    ImageListPtr list_;
    model::domain::AlbumPtr sourceAlbum_;
    model::domain::AlbumPtr tempAlbum_;
    model::domain::AlbumPtr uploadAlbum_;
    std::shared_ptr<service::local::LocalPersistence> store_;
    bool byDate_ = false;
    size_t index_ = 0;
    platform::ScopedConnection inserted_, insertFailed_;
    platform::Lifetime life_;
};

// The cart destination's picks, in creation-date order for photo books
// ("F") and calendars ("S").
class SelectImageCommand : public AbstractImageSelectionCommand {
protected:
    ISelectMediaDestination* selectionDest() override;
    bool sortByDate() override;
};

// Picks for an upload into the upload data's album.
class SelectImageForAccountUploadCommand : public AbstractImageSelectionCommand {
protected:
    ISelectMediaDestination* selectionDest() override;
    model::domain::AlbumPtr uploadAlbum() override;
};

// Removes picks: the given ones, else those of the album on screen; a clear
// empties the working list (no delegate calls). Never touches the database.
class AbstractImageDeselectionCommand : public platform::Command {
public:
    void execute() override;

protected:
    virtual ISelectMediaDestination* selectionDest() = 0;
};

class DeselectImageCommand : public AbstractImageDeselectionCommand {
protected:
    ISelectMediaDestination* selectionDest() override;
};

class DeselectImageForAccountUploadCommand : public AbstractImageDeselectionCommand {
protected:
    ISelectMediaDestination* selectionDest() override;
};

// The media selection's core module: the six selection requests (a new
// command each), the native grid's bridge and the two destinations as
// singletons (the destinations also by name, as the flows ask for them).
class DoSelectMediaMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::selectMedia
