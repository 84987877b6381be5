#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/EventDispatcher.h"
#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/model/IElementVO.h"
#include "project_designer/views/containers/ResolutionInfo.h"
#include "project_designer/views/containers/holders/IHolders.h"

namespace project_designer::factories {
class ComponentFactory;
}

namespace project_designer::views::components {

class Page;

// One element of a live page: it makes the holder view of its element
// through the component factory, loads it on request, tracks its load state,
// carries its base priority and page number, and turns the holder's events
// into PageElementEvents ("element_complete", "element_load_error",
// "element_holder_changed", "element_holder_position_changed").
//
// States: NOT_LOADED -load()-> LOADING -"draw_complete"-> LOADED, or
// -"error"-> FAILED; unload() brings any state back to NOT_LOADED (a failed
// element must be unloaded before it loads again). A holder may finish
// inside load(). An element type without a holder (none of the factory's
// rows) has nothing to draw: it is LOADED at once by load().
//
// The page owns its elements (shared, the loader holds them too) and each
// element owns its holder; `page` is a back link.
class PageElement : public platform::EventDispatcher {
public:
    static constexpr const char* TAG = "PageElement";
    static constexpr int32_t MAX_PRIORITY = 50;
    static constexpr int32_t PAGE_ELEMENT_FAILED = -1;
    static constexpr int32_t PAGE_ELEMENT_NOT_LOADED = 0;
    static constexpr int32_t PAGE_ELEMENT_LOADED = 1;
    static constexpr int32_t PAGE_ELEMENT_LOADING = 2;

    PageElement(const std::shared_ptr<factories::ComponentFactory>& factory,
                const std::optional<containers::ResolutionInfo>& resolutionInfo, Page& page,
                model::IElementVOPtr elementData);
    ~PageElement() override;

    int32_t loadingState() const { return loadingState_; }
    // None for an element type that has no holder view.
    const containers::holders::IBaseHolderPtr& holder() const { return holder_; }
    bool even() const { return even_; }
    int32_t pageNumber() const;
    Page& page() const { return page_; }
    int32_t priority() const { return priority_; }
    const model::IElementVOPtr& elementData() const { return elementData_; }

    void load();
    void unload();

private:
    void listenToHolder();
    void holderChanged(platform::Event& e);

    int32_t loadingState_ = PAGE_ELEMENT_NOT_LOADED;
    containers::holders::IBaseHolderPtr holder_;
    bool even_;
    Page& page_;
    std::optional<containers::ResolutionInfo> resolutionInfo_;
    int32_t priority_;
    model::IElementVOPtr elementData_;
    factories::CleanUpSupport cleanupSupport_;
};

using PageElementPtr = std::shared_ptr<PageElement>;

}  // namespace project_designer::views::components
