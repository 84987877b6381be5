#include "ui/view/LinearContainer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui::view {

using layout::Layout;
using layout::LinearLayout;

namespace {

int alignmentOf(const style::Style* style, const Layout& layout) {
    if (style && style->contentAlign != style::Style::CONTENT_ALIGN_LAYOUT) return style->contentAlign;
    return layout.contentAlign;
}

}  // namespace

LinearContainer::LinearContainer(layout::LinearLayoutPtr linearLayout, style::StylePtr style)
    : ViewContainer(linearLayout ? linearLayout : std::make_shared<LinearLayout>(), style),
      linearLayout_(std::static_pointer_cast<LinearLayout>(layoutParams())) {
    contentAlignMargin_ =
        LinearLayout::calculateContentAlignMargin(alignmentOf(style.get(), *linearLayout_), linearLayout_->orientation);
}

void LinearContainer::measureChildren(int W, int H, int PW, int PH) {
    const LinearLayout& lp = *linearLayout_;
    const bool vertical = lp.orientation == LinearLayout::ORIENTATION_VERTICAL;
    const bool uniform = lp.distribution == LinearLayout::DISTRIBUTION_UNIFORM;
    const geom::BoundsPtr padding = adjustedPadding();
    const int mainConstraint = vertical ? H : W;

    int count = 0;
    for (auto& child : children_)
        if (child->visible()) ++count;
    if (count == 0) return;

    auto mainSize = [vertical](const View& v) { return vertical ? v.layoutParams()->height : v.layoutParams()->width; };
    auto measuredMain = [vertical](const View& v) {
        return vertical ? v.measuredSize().height : v.measuredSize().width;
    };

    std::vector<View*> setAside;
    std::vector<View*> fillList;
    int usedW = 0;
    int usedH = 0;
    int wrapCount = 0;
    int largestWrap = -1;
    auto isSetAside = [&setAside](View* v) { return std::find(setAside.begin(), setAside.end(), v) != setAside.end(); };
    auto resetUsed = [&] {
        usedW = padding->left + padding->right;
        usedH = padding->top + padding->bottom;
        if (count > 1 && lp.gap != 0) (vertical ? usedH : usedW) += lp.gap * (count - 1);
    };

    // First pass, restarted whenever a child turns out to take no space.
    bool restart = true;
    while (restart) {
        restart = false;
        resetUsed();
        wrapCount = 0;
        largestWrap = -1;
        fillList.clear();
        for (auto& childPtr : children_) {
            View* child = childPtr.get();
            if (!child->visible() || isSetAside(child)) continue;
            if (mainSize(*child) == Layout::FILL_AVAILABLE) {
                fillList.push_back(child);
                continue;
            }
            measureChild(*child, W, usedW, H, usedH);
            const int m = measuredMain(*child);
            if (m == 0 && mainConstraint != 0) {
                setAside.push_back(child);
                --count;
                restart = true;
                break;
            }
            if (uniform && mainSize(*child) == Layout::WRAP_CONTENT) {
                ++wrapCount;
                largestWrap = std::max(largestWrap, m);
            } else {
                (vertical ? usedH : usedW) += m;
            }
        }
    }

    auto available = [&]() {
        if (vertical) {
            if (H != Layout::NO_RESTRICTION) return H - usedH;
            if (lp.height != Layout::FILL_AVAILABLE) return lp.height - usedH;
            return PH - usedH;
        }
        if (W != Layout::NO_RESTRICTION) return W - usedW;
        if (lp.width != Layout::FILL_AVAILABLE) return lp.width - usedW;
        return PW - usedW;
    };

    // Uniform pass.
    if (uniform && wrapCount > 0) {
        const int space = available();
        int common = static_cast<int>(std::trunc(std::min(static_cast<double>(space) / wrapCount,
                                                          static_cast<double>(largestWrap + 1))));
        // Children with sizes of their own may already use more than there is.
        if (common < 0) common = 0;
        resetUsed();
        for (auto& childPtr : children_) {
            View* child = childPtr.get();
            if (!child->visible() || isSetAside(child)) continue;
            if (std::find(fillList.begin(), fillList.end(), child) != fillList.end()) continue;
            Layout& clp = *child->layoutParams();
            int& size = vertical ? clp.height : clp.width;
            if (size == Layout::WRAP_CONTENT) {
                size = common;
                try {
                    measureChild(*child, W, usedW, H, usedH);
                } catch (...) {
                    size = Layout::WRAP_CONTENT;
                    throw;
                }
                size = Layout::WRAP_CONTENT;
            } else {
                measureChild(*child, W, usedW, H, usedH);
            }
            (vertical ? usedH : usedW) += measuredMain(*child);
        }
    }

    // Fill pass.
    if (!fillList.empty()) {
        const int space = available();
        int share = static_cast<int>(std::floor(static_cast<double>(space) / fillList.size() + 0.5));
        if (share < 0) share = 0;
        int measuredSoFar = 0;
        for (size_t i = 0; i < fillList.size(); ++i) {
            View* child = fillList[i];
            int childShare = share;
            if (i + 1 == fillList.size() && fillList.size() > 1 && share > 0) childShare = std::max(0, space - measuredSoFar);
            if (mainConstraint == Layout::NO_RESTRICTION) {
                const int min = vertical ? child->layoutParams()->minHeight : child->layoutParams()->minWidth;
                if (min != Layout::NO_RESTRICTION) childShare = std::max(childShare, min);
            }
            if (vertical)
                measureChild(*child, W, usedW, childShare, 0);
            else
                measureChild(*child, childShare, 0, H, usedH);
            measuredSoFar += measuredMain(*child);
        }
    }
}

void LinearContainer::measureContent(int parentWidthConstraint, int parentHeightConstraint) {
    const LinearLayout& lp = *linearLayout_;
    const bool vertical = lp.orientation == LinearLayout::ORIENTATION_VERTICAL;
    int main = 0;
    int cross = 0;
    int nonZero = 0;
    for (auto& child : children_) {
        if (!child->visible()) continue;
        const int m = vertical ? child->measuredSize().height : child->measuredSize().width;
        main += m;
        if (m != 0) ++nonZero;
        cross = std::max(cross, vertical ? measureChildContentWidth(*child, parentWidthConstraint)
                                         : measureChildContentHeight(*child, parentHeightConstraint));
    }
    if (nonZero > 1) main += lp.gap * (nonZero - 1);
    const geom::Bounds& padding = lp.padding ? *lp.padding : *Layout::NO_PADDING;
    int width = (vertical ? cross : main) + padding.left + padding.right;
    int height = (vertical ? main : cross) + padding.top + padding.bottom;
    if (lp.minWidth != Layout::NO_RESTRICTION && width < lp.minWidth) width = lp.minWidth;
    if (lp.minHeight != Layout::NO_RESTRICTION && height < lp.minHeight) height = lp.minHeight;
    contentSize() = geom::Size(width, height);
}

void LinearContainer::onLayout(bool) {
    const LinearLayout& lp = *linearLayout_;
    const bool vertical = lp.orientation == LinearLayout::ORIENTATION_VERTICAL;
    const int align = alignmentOf(style().get(), lp);
    const geom::BoundsPtr padding = adjustedPadding();
    const geom::Size& content = contentSize();
    double offset = vertical ? padding->top : padding->left;
    int extentW = frame().width();
    int extentH = frame().height();

    if (content.width > frame().width()) {
        extentW = content.width;
    } else if (!vertical && align != 1) {
        if (align == 2 || align == 5 || align == 8) offset += (frame().width() - content.width) / 2.0;
        else if (align == 3 || align == 6 || align == 9) offset += frame().width() - content.width;
        offset = std::trunc(offset);
    }
    if (content.height > frame().height()) {
        extentH = content.height;
    } else if (vertical && align != 1) {
        if (align == 4 || align == 5 || align == 6) offset += (frame().height() - content.height) / 2.0;
        else if (align == 7 || align == 8 || align == 9) offset += frame().height() - content.height;
        offset = std::trunc(offset);
    }
    int pos = static_cast<int>(offset);

    for (auto& child : children_) {
        if (!child->visible()) continue;
        const auto& m = child->layoutParams()->margin ? *child->layoutParams()->margin : *Layout::NO_MARGIN;
        const geom::Size& size = child->measuredSize();
        if (vertical) {
            int m1 = m.left;
            int m2 = m.right;
            if (contentAlignMargin_ && m1 == Layout::MARGIN_NONE && m2 == Layout::MARGIN_NONE) {
                m1 = contentAlignMargin_->left;
                m2 = contentAlignMargin_->right;
            }
            const int x = calculateChildPosition(padding->left, padding->right, m1, m2, size.width, extentW);
            const int y = calculateChildPosition(pos, padding->bottom, 0, 0, size.height, extentH);
            child->layout(x, y, size.width, size.height);
            if (size.height > 0) pos += size.height + lp.gap;
        } else {
            int m1 = m.top;
            int m2 = m.bottom;
            if (contentAlignMargin_ && m1 == Layout::MARGIN_NONE && m2 == Layout::MARGIN_NONE) {
                m1 = contentAlignMargin_->top;
                m2 = contentAlignMargin_->bottom;
            }
            const int x = calculateChildPosition(pos, padding->right, 0, 0, size.width, extentW);
            const int y = calculateChildPosition(padding->top, padding->bottom, m1, m2, size.height, extentH);
            child->layout(x, y, size.width, size.height);
            if (size.width > 0) pos += size.width + lp.gap;
        }
    }
    invalidateDisplayForContentSize();
}

}  // namespace ui::view
