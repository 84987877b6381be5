/*
 * Converts between photo counts and page counts of a book, with corrections for its cover. If both
 * cover flags are set, the window cover's rule applies.
 */
#include "layout/util/PagesUtil.h"

#include <stdexcept>

namespace layout::util {

namespace {

int pagesFor(int numImages, double imgPerPage) {
    // Also keeps the division below from dividing by zero. Rounding up gives a partly filled page
    // its own place: 11 photos at 2.5 per page make 5 pages.
    if (imgPerPage <= 0) throw std::invalid_argument("Images per page must be above 0");
    return static_cast<int>(std::ceil(static_cast<double>(numImages) / imgPerPage));
}

}  // namespace

int PagesUtil::getNumOfImages(int pages, int imgPerPage, bool isHoleCover, bool isWindowCover) {
    // With a hole cover the first page takes one photo: 10 pages at 2 give 9 * 2 + 1 = 19.
    int count = (isHoleCover && !isWindowCover) ? (pages - 1) * imgPerPage + 1 : pages * imgPerPage;
    if (isWindowCover) ++count;
    return count;
}

int PagesUtil::getNumOfPages(int numImages, double imgPerPage, bool isSingleSide, bool isHoleCover,
                             bool isWindowCover) {
    if (isWindowCover) --numImages;
    int pages;
    if (isHoleCover && !isWindowCover) {
        --numImages;
        pages = pagesFor(numImages, imgPerPage);
        if (!isSingleSide && pages % 2 == 0) --pages;
        ++pages;
    } else {
        pages = pagesFor(numImages, imgPerPage);
        if (!isSingleSide && pages % 2 != 0) ++pages;
    }
    return pages;
}

std::vector<int> PagesUtil::generateAscendingOrder(int n) {
    std::vector<int> order;
    for (int i = 0; i < n; ++i) order.push_back(i);
    return order;
}

}  // namespace layout::util
