#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Geometry.h"

namespace layout::pageLayout {

// One slot element of a page layout's XML, as read once from its text.
struct LayoutSlot {
    // The attributes as SVGTransformUtil::readAttribute reads them: 0 when
    // missing, not-a-number when unreadable.
    double x = 0, y = 0, width = 0, height = 0;
    // The slot's own transform, when it has one that reads.
    std::optional<platform::Matrix> transform;
    // What reading the transform threw; empty when it read or is absent.
    std::string transformError;

    // A void slot (negative width or height) gives no holder.
    bool isVoid() const { return width < 0 || height < 0; }
};

// The slots of a page layout, parsed from its text once so that scoring a
// layout again and again (automatic page filling) reads no XML. Problems are
// kept, not thrown, so every user can report them the way it always has.
class LayoutSlots {
public:
    static LayoutSlots parse(std::string_view text);

    // "Page layout XML does not parse: <reason>"; empty when it parsed.
    const std::string& parseError() const { return parseError_; }
    // The element children of the document element, in document order.
    const std::vector<LayoutSlot>& slots() const { return slots_; }

    // Throws std::runtime_error with the parse error, else with the first
    // slot transform that cannot be read (void slots included).
    void requireReadable() const;

private:
    std::string parseError_;
    std::vector<LayoutSlot> slots_;
};

}  // namespace layout::pageLayout
