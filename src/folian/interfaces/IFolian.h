#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "project_designer/views/containers/ResolutionInfo.h"

namespace folian::interfaces {

class ISheet;

// What the sheets, flips, drag controller, page loader and display window
// see of the page-flip book. Pages are numbered from 0; the current page c is
// even, the open spread shows c - 1 on the left and c on the right.
class IFolian {
public:
    virtual ~IFolian() = default;

    // The source of the book's events.
    virtual platform::EventDispatcher& eventDispatcher() = 0;

    virtual uint32_t currentLogicalPage() const = 0;
    virtual uint32_t currentPage() const = 0;
    virtual bool draggingEnabled() const = 0;
    virtual void setDraggingEnabled(bool value) = 0;
    virtual const std::string& flipState() const = 0;
    virtual bool leftToRight() const = 0;
    virtual uint32_t pageCount() const = 0;
    virtual uint32_t pageHeight() const = 0;
    virtual int32_t pageOffset() const = 0;
    virtual uint32_t pageWidth() const = 0;
    virtual const std::shared_ptr<platform::Sprite>& pageContainer() const = 0;
    virtual platform::Stage* stage() const = 0;
    virtual const std::string& state() const = 0;
    virtual const std::shared_ptr<platform::Sprite>& view() const = 0;
    virtual bool touchMode() const { return true; }
    virtual const std::optional<project_designer::views::containers::ResolutionInfo>& resolutionInfo() const = 0;

    virtual void firstPage(bool instant = false) = 0;
    virtual void gotoPage(uint32_t page, bool instant = false) = 0;
    virtual void lastPage(bool instant = false) = 0;
    virtual void nextPage(bool instant = false) = 0;
    virtual void prevPage(bool instant = false) = 0;
    // index is twice the sheet's position among the sheets on the face containers.
    virtual void addPagesToContainerAt(ISheet& sheet, uint32_t index) = 0;
    virtual void removePagesFromContainerAt(ISheet& sheet, uint32_t index) = 0;
};

}  // namespace folian::interfaces
