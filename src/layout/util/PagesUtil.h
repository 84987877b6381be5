#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "layout/util/RandomSource.h"

namespace layout::util {

// Page and photo counts of photo books, and list shuffling.
struct PagesUtil {
    // The number of photos that fill a book of `pages` pages. A hole cover
    // shows the first page through its cut-out; a window cover holds a photo
    // of its own.
    static int getNumOfImages(int pages, int imgPerPage, bool isHoleCover, bool isWindowCover);

    // The number of pages needed for `numImages` photos; the rate may be a
    // fraction (2.5 photos per page recommends a page count).
    static int getNumOfPages(int numImages, double imgPerPage, bool isSingleSide,
                             bool isHoleCover = false, bool isWindowCover = false);

    // 0, 1, ..., n - 1.
    static std::vector<int> generateAscendingOrder(int n);

    // Shuffles in place with the design code's random source.
    template <class T>
    static void shuffleArray(std::vector<T>& list) {
        for (size_t i = list.size(); i-- > 1;) {
            const auto j = static_cast<size_t>(std::floor(static_cast<double>(i + 1) * RandomSource::next()));
            if (j != i && j < list.size()) std::swap(list[i], list[j]);
        }
    }
};

}  // namespace layout::util
