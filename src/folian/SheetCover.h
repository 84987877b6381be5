#pragma once

#include "folian/Sheet.h"

namespace folian {

// A cover sheet: a cover page and its behind-cover page. Instead of fold
// shading it draws the spine of a hard cover (a gradient strip on the spine
// edge of each stiff cover page) and the inside of the cover: on the
// behind-cover page's inside-cover area for a plain cover, on the stuck
// sheet's facing page for a window cover; a cut-out cover and a lay-flat
// book's insides get none. Both special pages take a new background whether
// or not they are editable.
class SheetCover : public Sheet {
public:
    using Sheet::Sheet;

    void initFoldFX(double alpha) final;
    void updateBackground(const project_designer::views::containers::BackgroundHolderVOPtr& bg) override;

    // The display of a cover's inside for the page describing it: here a
    // black rectangle of its size.
    virtual platform::DisplayObjectPtr getInsideCover(const BookPageVOPtr& behindPage);

    // The live page whose data is the cover, or the behind-cover page; none
    // when the sheet has no such page.
    project_designer::views::components::PagePtr coverPage() const;
    project_designer::views::components::PagePtr behindCoverPage() const;

    // The spine strip of a stiff cover page (even: spine on its left edge).
    static std::shared_ptr<platform::Shape> spine(bool even, double sheetWidth, double height);

private:
    void drawInside();
};

}  // namespace folian
