/*
 * Adds up a template's pages once, while the result is being built, so later changes to the pages
 * do not reach the totals.
 */
#include "mobile/model/transient/SVGParserResult.h"

namespace mobile::model::transient {

SVGParserResult::SVGParserResult(DesignTemplatePtr designTemplate, std::string svgContent,
                                 std::vector<SVGPage> svgPages)
    : designTemplate(std::move(designTemplate)), content(std::move(svgContent)), pages(std::move(svgPages)) {
    // The added page is empty, so the result still counts as not usable.
    if (pages.empty()) pages.emplace_back();
    for (const auto& page : pages) {
        holders.insert(holders.end(), page.holders.begin(), page.holders.end());
        numImageHolders += page.numImageHolders;
        numTextHolders += page.numTextHolders;
        numEmbellishments += page.numEmbellishments;
    }
}

}  // namespace mobile::model::transient
