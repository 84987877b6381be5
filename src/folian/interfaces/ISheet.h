#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/BookPageVO.h"

namespace folian::interfaces {

class IFolian;
class IPageFlip;

// One leaf of the book: two live pages (the even one on its front, the odd
// one on its back) whose displays its flip animation places. "status_change"
// at every setState; the live pages' events passed on.
class ISheet : public platform::EventDispatcher {
public:
    using BookPageVOPtr = project_designer::views::containers::BookPageVOPtr;

    // Whether the even (else the odd) page lets the page beneath show through.
    virtual bool hasTransparentBackground(bool even) const = 0;
    virtual uint32_t getNumber(bool even) const = 0;
    virtual void draw(IFolian& book, const std::vector<BookPageVOPtr>& pagesData,
                      std::shared_ptr<IPageFlip> flip) = 0;
    virtual bool isStiff() const = 0;
    virtual std::shared_ptr<platform::Sprite> pageEven() const = 0;
    virtual BookPageVOPtr pageDataEven() const = 0;
    virtual std::shared_ptr<platform::Sprite> pageOdd() const = 0;
    virtual BookPageVOPtr pageDataOdd() const = 0;
    virtual const std::string& state() const = 0;
    virtual ISheet* stickPage() const = 0;
    virtual void setStickPage(ISheet* sheet) = 0;
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    virtual void setState(const std::string& state) = 0;
    virtual const std::vector<project_designer::views::components::PagePtr>& pages() const = 0;
    virtual IPageFlip& flipAnimation() const = 0;
};

using ISheetPtr = std::shared_ptr<ISheet>;

}  // namespace folian::interfaces
