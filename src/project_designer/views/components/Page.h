#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"
#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/views/components/PageElement.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/ResolutionInfo.h"
#include "project_designer/views/containers/display/PageSprite.h"

namespace project_designer::utils::loading {
class ElementLoader;
}

namespace project_designer::views::components {

// The live form of one design page: it turns every element of a PageVO into
// a PageElement whose holder the factory makes, shows the holders in its page
// display, has them loaded through an ElementLoader in priority order,
// follows the page value object's changes and relays what happens as
// PageEvents (dispatched on the page, `page` set to it):
//   "page_edit_requested"          the display's edit button was pressed
//   "page_content_change"          the element list or background changed
//                                  (no element), or one element's holder
//                                  replaced its value object (that element)
//   "page_holder_position_change"  500 ms after the last move of one holder,
//                                  at once when another holder moves or the
//                                  page is cleaned up
//   "image_holder_added_to_stage"  each "images" holder a rebuild shows
//   "page_element_load_error"      an element failed
//   "page_complete"                every listed element drew or failed
//                                  (at once when there is nothing to load,
//                                  possibly inside load())
//
// Life: construct, draw(rule) once, then load(loader) / unload() as often as
// the module likes, finally cleanUp(). States "unloaded", "loading", "loaded";
// load() outside "unloaded" throws std::logic_error "Already loading or
// loaded.". The background element is loaded directly, never counted.
//
// A rebuild keeps the elements whose value object is still listed (the same
// object) with what they loaded; failed ones and elements that wait in no
// loader are queued again, so every listed element ends loaded or failed
// before "page_complete"; each current entry is shown once. A full-page
// image that the display cleaned up when the list changed is loaded again.
//
// The page owns its elements and its background element; each holder view
// belongs to its element and is shown in the page display.
class Page : public platform::EventDispatcher {
public:
    static constexpr const char* TAG = "Page";
    static constexpr const char* STATE_UNLOADED = "unloaded";
    static constexpr const char* STATE_LOADING = "loading";
    static constexpr const char* STATE_LOADED = "loaded";
    static constexpr double POSITION_NOTICE_DELAY_MS = 500;

    Page(std::shared_ptr<factories::ComponentFactory> factory, containers::PageVOPtr pageData,
         std::shared_ptr<containers::display::PageSprite> pageContainer);
    ~Page() override;

    const std::shared_ptr<containers::display::PageSprite>& pageContainer() const { return pageContainer_; }
    const containers::PageVOPtr& pageData() const { return pageData_; }
    int32_t pageNumber() const { return pageData_->index(); }
    const std::string& stateLoading() const { return stateLoading_; }
    const std::vector<PageElementPtr>& elements() const { return elements_; }
    const PageElementPtr& backgroundElement() const { return backgroundElement_; }

    void draw(const std::optional<containers::ResolutionInfo>& resolutionInfo);
    void load(const std::shared_ptr<utils::loading::ElementLoader>& loader);
    void unload();
    void updateBackground(const containers::BackgroundHolderVOPtr& bg);

    containers::holders::IBaseHolderPtr getFirstImageHolder(bool includeFullImage = false) const;
    std::vector<containers::holders::IBaseHolderPtr> getAllImageHolders() const;
    std::vector<containers::holders::IBaseHolderPtr> getHoldersByType(const std::string& type) const;

    void cleanUp();

    // An element's holder took a new value object: it replaces the previous
    // one in the page's list (the page value object announces nothing).
    void replaceElementData(const model::IElementVOPtr& previous, model::IElementVOPtr replacement);

protected:
    virtual void loadingComplete();

private:
    PageElementPtr makeElement(const model::IElementVOPtr& entry, bool relayed);
    void makeBackgroundElement();
    void rebuildAndQueue();
    void elementFinished();
    void holdersChanged();
    void backgroundChanged();
    void positionChanged(PageElement* element);
    void deliverPositionNotice();
    bool waitsOrLoads(const PageElementPtr& element) const;

    std::shared_ptr<factories::ComponentFactory> factory_;
    containers::PageVOPtr pageData_;
    std::shared_ptr<containers::display::PageSprite> pageContainer_;
    std::string stateLoading_ = STATE_UNLOADED;
    std::vector<PageElementPtr> elements_;
    PageElementPtr backgroundElement_;
    bool isElementsListValid_ = false;
    int32_t elementsLoaded_ = 0;
    factories::CleanUpSupport cleanUpSupport_;
    std::optional<containers::ResolutionInfo> resolutionInfo_;
    std::shared_ptr<utils::loading::ElementLoader> elementLoader_;
    std::shared_ptr<platform::Timer> positionChangeTimer_;
    platform::ScopedConnection positionTimerDone_;
    PageElement* lastMovedElement_ = nullptr;
};

using PagePtr = std::shared_ptr<Page>;

}  // namespace project_designer::views::components
