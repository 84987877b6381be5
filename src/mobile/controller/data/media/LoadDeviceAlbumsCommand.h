#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "platform/framework/Command.h"

namespace mobile::module::navigation {
class NavManager;
}

namespace mobile::controller::data::media {

// The photo-library permission check that every device-album load goes
// through: authorised goes on at once; a check during a screen transition
// waits for its end; a request the system answers in under 500 ms counts as
// refused (no question was shown); otherwise one request is made, or the
// access question (Cancel, Retry) is asked. Subclasses give the two steps.
class ImageAuthorisationCommand : public platform::Command {
protected:
    void permissionCheckThenLoad(bool canRequestPermission);
    virtual void loadAlbums() {}
    virtual void showAccessError(bool isResetMessageRequired) { (void)isResetMessageRequired; }

    platform::Lifetime life_;

private:
    double lastRequestMs_ = 0;
    double requestStartedAt_ = 0;
    platform::ScopedConnection waiting_;
};

// "deviceAlbumsRequired" (and, alike, "allPhotosAlbumsRequired"): lists the
// device's albums, keeps the "device" source's Album objects up to date,
// fetches covers one by one for the albums that need one, and fills the
// "device_all" (the all-photos album) and "device" sources. A desktop has
// no device photos: "device" becomes "unavailable" and the answer is false.
class LoadDeviceAlbumsCommand : public ImageAuthorisationCommand {
public:
    void execute() override;

protected:
    virtual const char* tag() const { return "LoadDeviceAlbumsCommand"; }
    void loadAlbums() override;
    void showAccessError(bool isResetMessageRequired) override;

private:
    void albumsLoaded(platform::Event& event);
    void nextCover();
    void finish(bool success);

    std::optional<std::vector<model::domain::AlbumPtr>> result_;
    std::vector<model::domain::AlbumPtr> coverQueue_;
    size_t coverIndex_ = 0;
    platform::Subscription albumsReady_;
    platform::Subscription thumbnailReady_;
};

class LoadDeviceAllPhotosAlbumCommand : public LoadDeviceAlbumsCommand {
protected:
    const char* tag() const override { return "LoadDeviceAllPhotosAlbumCommand"; }
};

}  // namespace mobile::controller::data::media
