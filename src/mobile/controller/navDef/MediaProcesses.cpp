/*
 * Runs the picking of images for a destination and guards against losing a selection on the way
 * out. MediaProcess asks before leaving while images are selected; SelectMediaProcess opens the
 * selection screen and either commits the images or rolls them back on termination. Running
 * selections are kept in the shared list live(), oldest first, so that nested ones can restore the
 * source and album they found.
 */
#include "mobile/controller/navDef/MediaProcesses.h"

#include <algorithm>

#include "mobile/ane/ui/ImageSelectionView.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/analytics/events/MPMediaEvents.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::controller::navDef {

using mobile::ui::dialogues::PromptOption;
using module::analytics::events::MPImageSelectionComplete;
using mobile::ui::dialogues::PromptOptionPtr;

// --- MediaProcess ----------------------------------------------------------------

void MediaProcess::init(std::shared_ptr<ISelectMediaDestination> selectDest, int mode) {
    selectDest_ = std::move(selectDest);
    mode_ = mode;
}

void MediaProcess::validateBackNavigation() {
    if (mayLeave(true)) pop();
}

void MediaProcess::onLeaveProcessRequested() {
    if (mayLeave(false)) notifyLeaveRequestResult(true);
}

// False means that the question was asked, not that leaving is refused; the outcome follows in
// answered(). With nothing selected, or no way to ask, leaving is allowed at once.
bool MediaProcess::mayLeave(bool back) {
    auto list = selectDest_ ? selectDest_->getSelectedList() : nullptr;
    if (!list || list->length() == 0 || !commProxy) return true;
    back_ = back;
    commProxy->ask("imageSelectWarning", std::string("information"),
                   guarded<const PromptOptionPtr&>([this](const PromptOptionPtr& option) { answered(option == PromptOption::OK); }),
                   {PromptOption::CANCEL, PromptOption::OK});
    return false;
}

void MediaProcess::answered(bool leave) {
    // Staying after a back needs no reply, but a leave request must be answered either way.
    if (back_) {
        if (leave) pop();
        return;
    }
    notifyLeaveRequestResult(leave);
}

// --- SelectMediaProcess --------------------------------------------------------------

std::vector<SelectMediaProcess*>& SelectMediaProcess::live() {
    // Holds bare pointers, so each process has to take itself out; termination and the destructor
    // both do, and the second call finds nothing.
    static std::vector<SelectMediaProcess*> processes;
    return processes;
}

SelectMediaProcess::~SelectMediaProcess() { leaveStack(); }

void SelectMediaProcess::start() {
    auto sources = service<SourceManager>();
    if (sources) {
        // Tested before this process is added, so only a nested selection remembers a source and
        // album.
        if (!live().empty()) {
            previousSource_ = sources->selectedSource();
            previousAlbum_ = sources->selectedAlbum();
        }
        if (!sources->selectedSource()) sources->setSelectedSource(sources->deviceAlbumType());
    }
    live().push_back(this);
    push("ImageSelectionScreenController");
}

void SelectMediaProcess::onNavControllerCreated(NavViewController& controller, bool) {
    // Adding is opened once, however many screens are created, and before the list is fetched.
    if (!selectionList_ && selectDest()) {
        selectDest()->startAddingImages(mode());
        selectionList_ = selectDest()->getSelectedList();
    }
    if (auto* screen = dynamic_cast<IImageSelectionScreen*>(&controller)) screen->init(selectDest(), mode());
}

void SelectMediaProcess::continueWithData(const NavData&) {
    if (!topIs("ImageSelectionScreenController")) return;
    cancelled_ = false;
    newImageSelections_ = selectionList_ ? std::vector<model::domain::AlbumImagePtr>(selectionList_->begin(), selectionList_->end())
                                         : std::vector<model::domain::AlbumImagePtr>{};
    // Copied first, then released: a list still held at termination counts as uncommitted and
    // would be rolled back.
    selectionList_.reset();
    MPImageSelectionComplete(newImageSelections_, mode()).track();
    if (selectDest()) selectDest()->finishAddingImages(true);
    finish();
}

void SelectMediaProcess::navigateBack() {
    cancelled_ = true;
    validateBackNavigation();
}

void SelectMediaProcess::onProcessTerminated() {
    auto sources = service<SourceManager>();
    // Only the newest process may restore; an older one would change the source under the
    // selection still running.
    if (sources && !live().empty() && live().back() == this && (!isPresented() || cancelled_)) {
        sources->setSelectedSource(previousSource_);
        sources->setSelectedAlbum(previousAlbum_);
    }
    if (selectionList_ && selectDest() && selectionList_ == selectDest()->getSelectedList()) {
        selectDest()->finishAddingImages(false);
        if (auto grid = mobile::ane::ui::ImageSelectionView::selectionView()) grid->clearUncommittedSelections();
    }
    selectionList_.reset();
    leaveStack();
}

void SelectMediaProcess::leaveStack() {
    auto& processes = live();
    auto found = std::find(processes.begin(), processes.end(), this);
    if (found == processes.end()) return;
    bool oldest = found == processes.begin();
    processes.erase(found);
    if (!oldest) return;
    if (auto grid = mobile::ane::ui::ImageSelectionView::selectionView()) grid->dispose();
    if (processes.empty()) return;
    // The next oldest inherits these values: if A ends before nested B, B later restores what A
    // had found.
    processes.front()->previousSource_ = previousSource_;
    processes.front()->previousAlbum_ = previousAlbum_;
}

}  // namespace mobile::controller::navDef
