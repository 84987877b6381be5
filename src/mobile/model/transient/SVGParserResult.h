#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/transient/DesignTemplate.h"
#include "project_designer/views/containers/PageVO.h"

namespace mobile::model::transient {

// A fold line of a template page, in page coordinates.
struct SVGFold {
    static constexpr int32_t TYPE_VERTICAL = 0;
    static constexpr int32_t TYPE_HORIZONTAL = 1;

    double x = 0;
    double y = 0;
    int32_t type = TYPE_VERTICAL;
};

// One page (spread) of a parsed template. A page background, when there is
// one, is the first element of `holders` and is counted nowhere.
struct SVGPage {
    project_designer::views::containers::ElementList holders;
    int32_t numImageHolders = 0;
    int32_t numTextHolders = 0;  // fixed texts included
    int32_t numEmbellishments = 0;
    std::optional<std::vector<SVGFold>> folds;
};

// A design template read into design elements: its record, its SVG text as
// given, and its pages (at least one). `holders` joins the pages' elements
// in page order; the counts are the pages' sums.
struct SVGParserResult {
    SVGParserResult() = default;
    SVGParserResult(DesignTemplatePtr designTemplate, std::string svgContent, std::vector<SVGPage> svgPages);

    DesignTemplatePtr designTemplate;
    std::string content;
    std::vector<SVGPage> pages;
    project_designer::views::containers::ElementList holders;
    int32_t numImageHolders = 0;
    int32_t numTextHolders = 0;
    int32_t numEmbellishments = 0;

    // A result callers can apply: it has at least one element.
    bool isUsable() const { return !holders.empty(); }
};

using SVGParserResultPtr = std::shared_ptr<SVGParserResult>;

}  // namespace mobile::model::transient
