#include "layout/pageLayout/BasePageLayout.h"

#include <algorithm>
#include <stdexcept>

#include <pugixml.hpp>

#include "layout/util/SVGTransformUtil.h"

namespace layout::pageLayout {

std::vector<model::RectangleWithMatrix> BasePageLayout::getHolderPostions(
    const platform::Rectangle& viewableArea, const platform::Rectangle& fullPageArea) const {
    if (isFullPageLayout()) return {util::SVGTransformUtil::getFullImageLayout(fullPageArea)};

    const double s = std::min(viewableArea.width / width_, viewableArea.height / height_);
    platform::Matrix correction;
    correction.scale(s, s);
    correction.translate(viewableArea.x + (viewableArea.width - width_ * s) / 2,
                         viewableArea.y + (viewableArea.height - height_ * s) / 2);
    const auto shared = std::make_shared<const platform::Matrix>(correction);

    pugi::xml_document doc;
    // Default options: no DOCTYPE processing, no external entities.
    const pugi::xml_parse_result parsed = doc.load_buffer(pageLayout_.data(), pageLayout_.size());
    if (!parsed) throw std::runtime_error(std::string("Page layout XML does not parse: ") + parsed.description());

    std::vector<model::RectangleWithMatrix> slots;
    for (pugi::xml_node slot = doc.document_element().first_child(); slot; slot = slot.next_sibling()) {
        if (slot.type() != pugi::node_element) continue;
        if (auto rect = util::SVGTransformUtil::convertToHolderLayout(slot, shared)) slots.push_back(*rect);
    }
    return slots;
}

}  // namespace layout::pageLayout
