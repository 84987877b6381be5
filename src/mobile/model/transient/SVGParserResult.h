#pragma once

#include <cstdint>
#include <memory>

namespace mobile::model::transient {

// A parsed SVG design template, as far as cart items read it.
struct SVGParserResult {
    // Image holders over all pages of the template.
    int32_t numImageHolders = 0;
};

using SVGParserResultPtr = std::shared_ptr<SVGParserResult>;

}  // namespace mobile::model::transient
