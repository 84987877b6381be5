#pragma once

#include "project_designer/utils/XMLNode.h"

#include <cmath>
#include <memory>
#include <string>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/views/containers/SVGStyle.h"

namespace project_designer::views::containers {

// One positioned run of an SVG text. A run with x (y) starts there; otherwise
// it continues from the end of the previous run moved by dx (dy).
class SVGTSpan {
public:
    double x = NAN;
    double y = NAN;
    double dx = 0;
    double dy = 0;
    std::string text;
    SVGStylePtr style;  // overrides the text's style for this run

    utils::XMLNode toXML(utils::XMLNode parent) const;
    void restoreFromXML(const utils::XMLSource& xml);
};

using SVGTSpanPtr = std::shared_ptr<SVGTSpan>;

}  // namespace project_designer::views::containers
