#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "folian/Settings.h"
#include "folian/Sheet.h"
#include "folian/interfaces/IFolian.h"
#include "platform/core/EventDispatcher.h"
#include "project_designer/factories/CleanUpSupport.h"

namespace folian {

// The book's drag controller. A press in a turn area of the open book grabs
// the sheet there and turns it at once (there is no pointer-move handling);
// page jumps turn the sheets between, animated one after another (a chain on
// a one-shot timer) or, over more than instantJumpCount sheets or when asked,
// all at once. It keeps the current page, counts the animated turns, decides
// which faces are shown and which face container lies on top, lowers the
// stage's quality while sheets turn and reports "status_change" (its own
// state: "no_pages_turning", "page_dragged", "pages_turning") and
// "page_change" (when a turn starts, or after an instant jump).
//
// Positions are in the book's page container: left page x 0 to W, right page
// W to 2W, spine at W. The sheet list holds each sheet at entries 2k and 2k+1.
//
// A chain of animated turns that finds no sheet to turn, or a sheet still
// busy, ends: presses and jumps are taken again once the started turns end.
class DragHandler : public platform::EventDispatcher {
public:
    static constexpr const char* NO_PAGES_TURNING = "no_pages_turning";
    static constexpr const char* PAGE_DRAGGED = "page_dragged";
    static constexpr const char* PAGES_TURNING = "pages_turning";
    static constexpr int CURSOR_NOWHERE = 0;
    static constexpr int CURSOR_LEFT = 1;
    static constexpr int CURSOR_RIGHT = 2;
    static constexpr int CURSOR_TOP = 4;
    static constexpr int CURSOR_BOTTOM = 8;

    DragHandler(interfaces::IFolian& book, const std::vector<SheetPtr>& pages,
                std::shared_ptr<platform::Sprite> frontFaces, std::shared_ptr<platform::Sprite> backFaces);
    ~DragHandler() override;

    bool arePagesTurning() const { return pagesTurning_ > 0; }
    bool enabled() const { return !isDisabled_; }
    void setEnabled(bool value) { isDisabled_ = !value; }

    void registerSheet(Sheet& sheet, bool initialSetup = false);
    // Takes the settings and the stage, listens to the page container's
    // presses and frames, and jumps to currentPage at once.
    void setup(const Settings& settings, uint32_t currentPage);
    void cleanUp();
    void gotoPage(int64_t page, bool instant = false);
    void updateVisibility();

    // The CURSOR_ bits of a point of the page container.
    int getCursorPosition(double x, double y) const;

    uint32_t currentPage() const { return static_cast<uint32_t>(currentPage_); }
    const std::string& state() const { return state_; }
    bool isAutoTurning() const { return isAutoTurning_; }
    uint32_t waitNextTurn() const { return waitNextTurn_; }
    int32_t pagesTurning() const { return pagesTurning_; }
    bool isLeftToRight() const { return isLeftToRight_; }
    // The delay of the chain's next turn, while a chain waits.
    double chainDelay() const;

private:
    using FaceList = std::vector<std::pair<int64_t, bool>>;  // sheet index, front face?

    Sheet* sheetAt(int64_t index) const;
    bool stiffAt(int64_t index) const;
    void handleMouseDown();
    void beginDrag(int cursor, double x, double y);
    bool turnPage(bool leftToRight, uint32_t count = 1, double delay = 0);
    bool instantJump(bool leftToRight, uint32_t count);
    void cancelDrag(bool instant = false);
    void turnComplete(const platform::Event& event);
    void hideWalk(int64_t p, int64_t step, bool front, double w, double h);
    void showFaces(const FaceList& faces);
    void setState(const std::string& state);
    void updateDepths();
    void updateStageQuality();
    void startChain(uint32_t count, double delay, bool leavesSoftForStiff);
    void dispatchPageChange(bool instant);

    interfaces::IFolian* folian_;
    const std::vector<SheetPtr>* pages_;
    std::shared_ptr<platform::Sprite> frontFaces_;
    std::shared_ptr<platform::Sprite> backFaces_;
    Settings settings_;
    platform::Stage* stage_ = nullptr;
    int64_t currentPage_ = 0;
    Sheet* draggedSheet_ = nullptr;
    bool isLeftToRight_ = false;
    int32_t pagesTurning_ = 0;
    bool isAutoTurning_ = false;
    uint32_t waitNextTurn_ = 0;
    Sheet* pageBeingRestored_ = nullptr;
    bool isDisabled_ = false;
    std::string state_ = NO_PAGES_TURNING;
    std::shared_ptr<platform::Timer> chainTimer_;
    project_designer::factories::CleanUpSupport cleanUpSupport_;
};

}  // namespace folian
