#pragma once

#include <memory>
#include <optional>
#include <string>

#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/holders/IHolders.h"

namespace project_designer::drag {

class IDragSource;

// The drop controller of one live page in a page editor: the page display
// accepts drags, the holder under the pointer of the drop type becomes the
// selection while a drag moves over it, and a drop selects the holder under
// the drop point and reaches onDragDataDropped with it (none there: no
// drop). A press selects the holder under it and, when a
// photo of the list was tapped before (setSelectedSource), drops that photo
// there. What a drop does is left to the hooks.
//
// The selection follows the page: its first image holder once it completes,
// none after a change of its content. The drop type stays from "dragEnter"
// to the drop; "dragExit" is not handled. A drop right after the entering
// move lands on the holder under it, not on the one selected before.
class HolderDragHandler {
public:
    static constexpr const char* ERROR_INIT_CALLED = "HolderDragHandler.init() already called";
    static constexpr const char* ERROR_NO_PAGE = "A page must be provided and it must have a page container.";

    HolderDragHandler();
    virtual ~HolderDragHandler();
    HolderDragHandler(const HolderDragHandler&) = delete;
    HolderDragHandler& operator=(const HolderDragHandler&) = delete;

    const views::containers::holders::IBaseHolderPtr& selectedHolder() const { return selectedHolder_; }
    const views::components::PagePtr& page() const { return page_; }
    const std::optional<std::string>& dropType() const { return dropType_; }

    // Throws std::logic_error with ERROR_INIT_CALLED when bound, and
    // std::invalid_argument with ERROR_NO_PAGE without a page or display.
    virtual void init(const views::components::PagePtr& page);
    // The photo tapped in the list, or none.
    void setSelectedSource(std::shared_ptr<IDragSource> source);
    void clearSelectedHolder();
    virtual void dispose();

protected:
    // The element type the source may be dropped on; none: not taken here.
    virtual std::optional<std::string> onDragStarted(IDragSource& dragSource);
    virtual void onDragDataDropped(IDragSource& dragSource);
    virtual void onSelectedHolderChanged(const views::containers::holders::IBaseHolderPtr& previous);
    void setSelectedHolder(const views::containers::holders::IBaseHolderPtr& holder);

private:
    void pageComplete();
    void dragEnter(platform::Event& event);
    void dragOver();
    void dragDrop(platform::Event& event);
    void pressed();
    views::containers::holders::IBaseHolderPtr selectableUnderPointer(const std::string& type) const;

    views::containers::holders::IBaseHolderPtr selectedHolder_;
    views::components::PagePtr page_;
    std::optional<std::string> dropType_;
    std::shared_ptr<IDragSource> selectedSource_;
    factories::CleanUpSupport cleanUpSupport_;
};

}  // namespace project_designer::drag
