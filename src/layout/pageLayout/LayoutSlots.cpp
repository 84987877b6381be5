/*
 * Reads page-layout XML into plain slot records and stores reading problems as text beside them.
 * Callers either inspect those texts themselves or call requireReadable() to have the first one
 * thrown.
 */
#include "layout/pageLayout/LayoutSlots.h"

#include <stdexcept>

#include <pugixml.hpp>

#include "layout/util/SVGTransformUtil.h"

namespace layout::pageLayout {

using util::SVGTransformUtil;

LayoutSlots LayoutSlots::parse(std::string_view text) {
    LayoutSlots result;
    pugi::xml_document doc;
    // Default options: no DOCTYPE processing, no external entities.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        // Returning here leaves the slot list empty, so a parse error never comes with partly read
        // slots.
        result.parseError_ = std::string("Page layout XML does not parse: ") + parsed.description();
        return result;
    }
    // Any child element counts as a slot whatever its tag name; text between elements is skipped,
    // and deeper descendants are not visited.
    for (pugi::xml_node node = doc.document_element().first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        LayoutSlot slot;
        slot.x = SVGTransformUtil::readAttribute(node, "x");
        slot.y = SVGTransformUtil::readAttribute(node, "y");
        slot.width = SVGTransformUtil::readAttribute(node, "width");
        slot.height = SVGTransformUtil::readAttribute(node, "height");
        if (const pugi::xml_attribute transform = node.attribute("transform")) {
            try {
                slot.transform = SVGTransformUtil::getMatrix(transform.value());
            } catch (const std::runtime_error& e) {
                // Keeping the message lets the remaining slots still be read; this slot's
                // transform stays unset.
                slot.transformError = e.what();
            }
        }
        result.slots_.push_back(std::move(slot));
    }
    return result;
}

void LayoutSlots::requireReadable() const {
    if (!parseError_.empty()) throw std::runtime_error(parseError_);
    for (const LayoutSlot& slot : slots_)
        if (!slot.transformError.empty()) throw std::runtime_error(slot.transformError);
}

}  // namespace layout::pageLayout
