#pragma once

#include <memory>
#include <vector>

#include "mobile/controller/navDef/Flow.h"

namespace mobile::controller::navDef {

// The base of photo-selection flows: the destination the photos go to and
// the selection mode, given by init before start, and the guard against
// leaving while photos are selected: back navigation and a request to leave
// the flow (the navigation bar, the side menu) with photos in the
// destination's list ask "imageSelectWarning" (CANCEL, OK); OK goes, CANCEL
// stays. Without photos both go at once. With the cart's MULTI_IMAGE
// destination the list is the item's project images, so the question also
// comes when the product already holds photos.
class MediaProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(MediaProcess, Flow)
    using Flow::Flow;

    void init(std::shared_ptr<ISelectMediaDestination> selectDest, int mode);
    const std::shared_ptr<ISelectMediaDestination>& selectDest() const { return selectDest_; }
    int mode() const { return mode_; }

protected:
    // Pops the top screen when the user may leave; otherwise the question decides.
    void validateBackNavigation();
    void onLeaveProcessRequested() final;

private:
    bool mayLeave(bool back);
    void answered(bool leave);

    std::shared_ptr<ISelectMediaDestination> selectDest_;
    int mode_ = ImageSelectionMode::MULTI_IMAGE;
    bool back_ = false;
};

// Photo selection: pushes the photo grid, commits the photos on continue or
// discards them when the user leaves, and keeps the photo source and album
// the user browsed consistent across nested selections:
// - the live selections form one class-wide stack, oldest first (a finished
//   selection that can still be returned to stays live);
// - a selection that starts while another is live remembers the source and
//   album selected then, and the newest one puts them back when it ends
//   pushed or cancelled (a presented selection that completed keeps what
//   the user ended on, for the next one);
// - the oldest one's end closes the native photo grid and hands its
//   remembered source and album to the next oldest.
// newImageSelections holds the photos chosen, once the flow finished.
class SelectMediaProcess : public MediaProcess {
public:
    BRISOLA_NAV_CLASS(SelectMediaProcess, MediaProcess)
    using MediaProcess::MediaProcess;
    ~SelectMediaProcess() override;

    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;
    const std::vector<model::domain::AlbumImagePtr>& newImageSelections() const { return newImageSelections_; }

    // The live selections, oldest first.
    static const std::vector<SelectMediaProcess*>& liveSelections() { return live(); }

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;
    void onProcessTerminated() override;

private:
    static std::vector<SelectMediaProcess*>& live();
    void leaveStack();

    std::vector<model::domain::AlbumImagePtr> newImageSelections_;
    bool cancelled_ = false;
    AlbumSourcePtr previousSource_;
    model::domain::AlbumPtr previousAlbum_;
    ImageListPtr selectionList_;
};

}  // namespace mobile::controller::navDef
