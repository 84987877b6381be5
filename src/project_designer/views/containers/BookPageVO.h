#pragma once

#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "project_designer/views/containers/PageVO.h"

namespace project_designer::views::containers {

class BookPageVO;
using BookPageVOPtr = std::shared_ptr<BookPageVO>;

// A page of a photo book. Its colour, stiffness, hole and glued page are rebuilt
// from the book and cover records whenever the book is restored; none of them
// is stored in the page XML.
class BookPageVO : public PageVO {
public:
    // A single photo is fitted into the hole.
    static constexpr int HOLE_ASPECT_FIT = 1;
    // The page is laid out as usual.
    static constexpr int HOLE_ASPECT_AUTO = 2;

    BookPageVO(double width, double height) : PageVO(width, height) {}

    // Colour code of a plain page fill (bare, "#" or "0x" prefixed hex digits).
    const std::string& bgColor() const { return bgColor_; }
    void setBgColor(std::string value) { bgColor_ = std::move(value); }
    // The page turns as a stiff board.
    bool stiff() const { return stiff_; }
    void setStiff(bool value) { stiff_ = value; }
    // The cover hole as it falls on this page, in page units; none when no hole.
    const std::shared_ptr<platform::Rectangle>& holePos() const { return holePos_; }
    void setHolePos(std::shared_ptr<platform::Rectangle> value) { holePos_ = std::move(value); }
    int holeAspect() const { return holeAspect_; }
    void setHoleAspect(int value) { holeAspect_ = value; }
    bool holeVisible() const { return holeVisible_; }
    void setHoleVisible(bool value) { holeVisible_ = value; }
    // Caption in the designer; never stored.
    const std::string& label() const { return label_; }
    void setLabel(std::string value) { label_ = std::move(value); }
    // The page glued to this one (both directions are set by the book's maker).
    BookPageVOPtr stickPageVO() const { return stickPageVO_.lock(); }
    void setStickPageVO(const BookPageVOPtr& value) { stickPageVO_ = value; }

    virtual bool isCover() const { return false; }
    virtual bool isBehindCover() const { return false; }
    // "right" for even indices (the front cover is a right-hand page), else "left".
    std::string position() const override;
    // Scales the hole rectangle, then the page.
    void rescalePage(double scale) override;

protected:
    PageVOPtr createInstance() const override;
    void copyData(PageVO& clone, bool cloneHolders) const override;

private:
    std::string bgColor_;
    bool stiff_ = false;
    std::shared_ptr<platform::Rectangle> holePos_;
    int holeAspect_ = HOLE_ASPECT_AUTO;
    bool holeVisible_ = false;
    std::string label_;
    std::weak_ptr<BookPageVO> stickPageVO_;
};

}  // namespace project_designer::views::containers
