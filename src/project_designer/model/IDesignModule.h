#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Geometry.h"
#include "project_designer/views/containers/PageStatusVO.h"

namespace project_designer::views::components {
class Page;
}

namespace project_designer::model {

// What every design module (book, card, calendar, single panel) answers.
class IDesignModule {
public:
    virtual ~IDesignModule() = default;

    // The source of the module's page and drawing events.
    virtual platform::EventDispatcher& eventDispatcher() = 0;
    // The page view open for editing, or none.
    virtual std::shared_ptr<views::components::Page> editPage() const = 0;
    // The print viewable area of the page being edited; none when the module has none.
    virtual std::optional<platform::Rectangle> editPrintArea() const = 0;
    // True when some page has a design template or at least one element.
    virtual bool hasContent() const = 0;
    // One status per page in page order (per section for a folded card side).
    virtual std::vector<views::containers::PageStatusVO> isValid() const = 0;
    // True when some page holds an image holder showing that photo.
    virtual bool isImageUsed(int32_t imageId) const = 0;
};

}  // namespace project_designer::model
