#pragma once

#include "project_designer/utils/XMLNode.h"

#include <cstdint>
#include <memory>
#include <string>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"

namespace project_designer::views::containers {

// The style of an SVG text or of one of its runs.
class SVGStyle {
public:
    static constexpr double DEFAULT_FONT_SIZE = 12;

    int32_t fill = -1;        // colour 0xRRGGBB; -1 for none
    std::string fontFamily;   // the address the font file is loaded from
    double fontSize = -1;     // -1 for none

    // Appends <style><fill/><fontSize/><fontUrl/></style>: a negative fill is
    // written 0, a size below 1 as 12.
    utils::XMLNode toXML(utils::XMLNode parent) const;
    void restoreFromXML(const utils::XMLSource& xml);
};

using SVGStylePtr = std::shared_ptr<SVGStyle>;

}  // namespace project_designer::views::containers
