/*
 * Splits a content alignment into one placement per axis and turns each placement into an offset
 * within free space. alignWithin runs both steps for a box. No function here keeps state.
 */
#include "ui/layout/Alignment.h"

#include "ui/layout/Layout.h"
#include "ui/style/Style.h"

namespace ui::layout {

Align horizontalAlign(ContentAlign align) {
    switch (align) {
        case ContentAlign::TOP_CENTER:
        case ContentAlign::CENTER:
        case ContentAlign::BOTTOM_CENTER: return Align::CENTER;
        case ContentAlign::TOP_RIGHT:
        case ContentAlign::CENTER_RIGHT:
        case ContentAlign::BOTTOM_RIGHT: return Align::END;
        // Takes the left column, and also LAYOUT and numbers outside the grid, since
        // toContentAlign casts without checking.
        default: return Align::START;
    }
}

Align verticalAlign(ContentAlign align) {
    switch (align) {
        case ContentAlign::CENTER_LEFT:
        case ContentAlign::CENTER:
        case ContentAlign::CENTER_RIGHT: return Align::CENTER;
        case ContentAlign::BOTTOM_LEFT:
        case ContentAlign::BOTTOM_CENTER:
        case ContentAlign::BOTTOM_RIGHT: return Align::END;
        default: return Align::START;
    }
}

// With 7 free pixels, CENTER gives 3 and END gives 7. Negative space gives a negative offset, so
// oversized content begins before the area: -7 centres at -3.
int alignOffset(Align align, int freeSpace) {
    switch (align) {
        case Align::CENTER: return freeSpace / 2;
        case Align::END: return freeSpace;
        default: return 0;
    }
}

double alignOffset(Align align, double freeSpace) {
    switch (align) {
        case Align::CENTER: return freeSpace / 2;
        case Align::END: return freeSpace;
        default: return 0;
    }
}

AlignedOffset alignWithin(double areaWidth, double areaHeight, double width, double height, ContentAlign align) {
    return {alignOffset(horizontalAlign(align), areaWidth - width),
            alignOffset(verticalAlign(align), areaHeight - height)};
}

// A null style is accepted and defers to the layout.
ContentAlign effectiveContentAlign(const style::Style* style, const Layout& layout) {
    if (style && style->contentAlign != style::Style::CONTENT_ALIGN_LAYOUT) return toContentAlign(style->contentAlign);
    return toContentAlign(layout.contentAlign);
}

}  // namespace ui::layout
