#pragma once

#include <string>

#include "project_designer/model/IPageBasedObject.h"

namespace project_designer::model {

// The printable dimensions of one product part (millimetres).
class IDimensionInfo {
public:
    virtual ~IDimensionInfo() = default;
    // Finished (trimmed) size.
    virtual double width() const = 0;
    virtual double height() const = 0;
    // Bleed and trim margins on one side.
    virtual double bleedX() const = 0;
    virtual double bleedY() const = 0;
    virtual double trimX() const = 0;
    virtual double trimY() const = 0;
    // The print area: the finished size plus the margins on the sides that carry them.
    virtual double getPrintWidth() const = 0;
    virtual double getPrintHeight() const = 0;
};

// A book product.
class IBook : public virtual IDimensionInfo, public virtual IPageBasedObject {
public:
    // Lay-flat binding: inner pages bleed on the outer side only.
    virtual bool layFlat() const = 0;
};

// One cover half of a book.
class ICover : public virtual IDimensionInfo {
public:
    // Colour code of a plain cover; empty when none.
    virtual std::string colourCode() const = 0;
    virtual double spineWidth() const = 0;
    virtual bool hardCover() const = 0;
    virtual bool hasHole() const = 0;
    virtual double holeX() const = 0;
    virtual double holeY() const = 0;
    virtual double holeWidth() const = 0;
    virtual double holeHeight() const = 0;
    // "CUT_OUT" or "WINDOW".
    virtual std::string holeType() const = 0;
    virtual bool personalised() const = 0;
    virtual std::string insideCoverColorCode() const = 0;
    // True when the cover has a hole of type "WINDOW".
    virtual bool isWindowCover() const { return hasHole() && holeType() == "WINDOW"; }
};

// A calendar product; the grid rectangle is measured from the finished page's corner.
class ICalendar : public virtual IDimensionInfo, public virtual IPageBasedObject {
public:
    virtual bool gridPersonalizationAllowed() const = 0;
    virtual bool hasFrontPage() const = 0;
    virtual bool hasBackPage() const = 0;
    virtual double gridX() const = 0;
    virtual double gridY() const = 0;
    virtual double gridWidth() const = 0;
    virtual double gridHeight() const = 0;
    virtual double gridFontSize() const = 0;
    virtual double gridWeekdayFontSize() const = 0;
    virtual double gridPersonalizationFontSize() const = 0;
    virtual double headerFontSize() const = 0;
    virtual int gridRowCount() const = 0;
    virtual bool showGridMiniCalendar() const = 0;
    virtual bool showGridLines() const = 0;
};

}  // namespace project_designer::model
