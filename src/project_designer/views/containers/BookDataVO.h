#pragma once

#include "project_designer/utils/XMLNode.h"

#include <memory>
#include <vector>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/views/containers/BookPageVO.h"

namespace project_designer::views::containers {

// A photo-book document: every page in turning order, covers included.
class BookDataVO {
public:
    // Throws std::invalid_argument "Invalid dimensions: WxH" for a size that is
    // not a number or negative.
    BookDataVO(double width, double height);

    double width() const { return width_; }
    double height() const { return height_; }
    // Index of the first inner page.
    int startPageIndex = 0;
    // Index of the first page after the inner pages (the back cover's inner side).
    int endPageIndex = 0;
    std::vector<BookPageVOPtr> pages;
    bool layFlat = false;
    bool singleSide = false;
    bool isSimpleFlipAnimation = false;

    // Multiplies the size by scale and rescales every page.
    void rescale(double scale);
    // Appends the book module XML: module > pages > page*.
    utils::XMLNode getDataXML(utils::XMLNode parent) const;

private:
    double width_;
    double height_;
};

}  // namespace project_designer::views::containers
