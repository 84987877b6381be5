/*
 * Stores an embellishment as a holder entry with a nested data node and reads it back. Writing
 * multiplies position and size by the given scale, while reading takes the stored numbers as they
 * are, so values written at a scale other than 1 come back scaled.
 */
#include "project_designer/views/containers/EmbellishmentVO.h"

#include <pugixml.hpp>

#include "project_designer/model/ElementType.h"
#include "project_designer/utils/XMLUtil.h"

namespace project_designer::views::containers {

using utils::XMLUtil;

std::string EmbellishmentVO::type() const { return model::ElementType::EMBELLISHMENT; }

utils::XMLNode EmbellishmentVO::getDataXML(utils::XMLNode parent, double scale) const {
    utils::XMLNode node = parent.appendChild("holder");
    XMLUtil::setIntAttribute(node, "id", id_);
    XMLUtil::setIntAttribute(node, "depth", depth_);
    XMLUtil::appendNumber(node, "x", x_ * scale);
    XMLUtil::appendNumber(node, "y", y_ * scale);
    XMLUtil::appendNumber(node, "width", width_ * scale);
    XMLUtil::appendNumber(node, "height", height_ * scale);
    XMLUtil::appendNumber(node, "rotation", rotation_);
    XMLUtil::appendNumber(node, "scaleX", 1);
    XMLUtil::appendNumber(node, "scaleY", 1);
    utils::XMLNode data = node.appendChild("data");
    // The inner box fills the frame: no offset or rotation, and the same scaled size as the
    // holder. A width of 50 at scale 2 writes 100 as both width and inside_width.
    XMLUtil::appendNumber(data, "inside_x", 0);
    XMLUtil::appendNumber(data, "inside_y", 0);
    XMLUtil::appendNumber(data, "inside_rotation", 0);
    XMLUtil::appendNumber(data, "inside_width", width_ * scale);
    XMLUtil::appendNumber(data, "inside_height", height_ * scale);
    XMLUtil::appendText(data, "path", url_);
    XMLUtil::appendText(data, "type", model::ElementType::EMBELLISHMENT);
    return node;
}

void EmbellishmentVO::restoreFromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    // id and depth keep their present values when the attribute is missing, unlike the fields
    // below, which are assigned on each call.
    if (XMLUtil::hasAttribute(xml, "id")) id_ = XMLUtil::readIntAttribute(xml, "id");
    if (XMLUtil::hasAttribute(xml, "depth")) depth_ = XMLUtil::readIntAttribute(xml, "depth");
    x_ = XMLUtil::readNumber(xml, "x");
    y_ = XMLUtil::readNumber(xml, "y");
    width_ = XMLUtil::readNumber(xml, "width");
    height_ = XMLUtil::readNumber(xml, "height");
    rotation_ = XMLUtil::readNumber(xml, "rotation");
    url_ = XMLUtil::readTextNode(xml.child("data"), "path");
}

model::IElementVOPtr EmbellishmentVO::clone() const {
    // The path goes in through the constructor; copyProperties is relied on for the rest.
    auto copy = std::make_shared<EmbellishmentVO>(url_);
    copyProperties(*copy);
    return copy;
}

}  // namespace project_designer::views::containers
