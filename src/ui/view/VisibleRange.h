#pragma once

#include <algorithm>

namespace ui::view {

// Moves the recorded visible range [shownFirst, shownLast] (shownFirst -1:
// nothing shown yet) to [first, last]: positions leaving the range are
// hidden, positions in it shown (show must skip what is already there).
// When the two ranges do not overlap, the positions between them are never
// visited, so the cost does not grow with the distance jumped.
template <class Hide, class Show>
void moveVisibleRange(int& shownFirst, int& shownLast, int first, int last, Hide&& hide, Show&& show) {
    const bool recorded = shownFirst != -1;
    if (!recorded || last < shownFirst || first > shownLast) {
        if (recorded)
            for (int i = shownFirst; i <= shownLast; ++i) hide(i);
        for (int i = first; i <= last; ++i) show(i);
    } else {
        const int lo = std::min(first, shownFirst);
        const int hi = std::max(last, shownLast);
        for (int i = lo; i <= hi; ++i) {
            if (i < first || i > last)
                hide(i);
            else
                show(i);
        }
    }
    shownFirst = first;
    shownLast = last;
}

}  // namespace ui::view
