/*
 * Lets tests build product parts and calendars from plain public fields, which the overrides hand
 * back. The print sizes are the exception, worked out from several fields on each call.
 * FakeCalendar takes its measurements from FakeDimensions and adds the calendar's own answers.
 * Nothing is cached, so a field changed after construction shows in the next call.
 */
#pragma once

#include "project_designer/model/IDimensionInfo.h"

namespace design_test {

// A printable product part with bleed and trim on both sides of each axis.
struct FakeDimensions : public virtual project_designer::model::IDimensionInfo {
    double w = 0, h = 0, bx = 0, by = 0, tx = 0, ty = 0;

    // One bleed and one trim serve both axes here; a test that needs them to differ sets bx, by,
    // tx or ty afterwards.
    FakeDimensions(double width, double height, double bleed = 0, double trim = 0)
        : w(width), h(height), bx(bleed), by(bleed), tx(trim), ty(trim) {}

    double width() const override { return w; }
    double height() const override { return h; }
    double bleedX() const override { return bx; }
    double bleedY() const override { return by; }
    double trimX() const override { return tx; }
    double trimY() const override { return ty; }
    // Bleed and trim count twice, once per side: a width of 300 with bleed 3 and no trim prints
    // 306 wide.
    double getPrintWidth() const override { return w + 2 * (bx + tx); }
    double getPrintHeight() const override { return h + 2 * (by + ty); }
};

}  // namespace design_test

namespace design_test {

// A calendar product; the finished page has the given size and bleed.
struct FakeCalendar : public FakeDimensions, public project_designer::model::ICalendar {
    bool single = false, front = true, back = true, personalization = false, mini = false, lines = true;
    // The grid fits the default page of 300 x 200: it ends at 30 + 240 = 270 and 100 + 90 = 190.
    // It does not follow the constructor's size, so a smaller page needs these set too.
    double gx = 30, gy = 100, gw = 240, gh = 90;
    double fontSize = 12.7, weekdayFontSize = 9, personalizationFontSize = 4, headerSize = 20;
    int rows = 5;

    FakeCalendar(double width = 300, double height = 200, double bleed = 3)
        : FakeDimensions(width, height, bleed) {}

    bool singleSide() const override { return single; }
    bool gridPersonalizationAllowed() const override { return personalization; }
    bool hasFrontPage() const override { return front; }
    bool hasBackPage() const override { return back; }
    double gridX() const override { return gx; }
    double gridY() const override { return gy; }
    double gridWidth() const override { return gw; }
    double gridHeight() const override { return gh; }
    double gridFontSize() const override { return fontSize; }
    double gridWeekdayFontSize() const override { return weekdayFontSize; }
    double gridPersonalizationFontSize() const override { return personalizationFontSize; }
    double headerFontSize() const override { return headerSize; }
    int gridRowCount() const override { return rows; }
    bool showGridMiniCalendar() const override { return mini; }
    bool showGridLines() const override { return lines; }
};

}  // namespace design_test
