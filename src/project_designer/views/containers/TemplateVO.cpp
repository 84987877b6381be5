/*
 * Stores a page's design template as a small XML element and builds it again from there. "No
 * template" is written as an empty element, which fromXML turns back into a null pointer because
 * it finds no id.
 */
#include "project_designer/views/containers/TemplateVO.h"

#include <pugixml.hpp>

#include "project_designer/utils/XMLUtil.h"

namespace project_designer::views::containers {

using utils::XMLUtil;

utils::XMLNode TemplateVO::toXML(utils::XMLNode parent, const TemplateVO* templateVO) {
    utils::XMLNode node = parent.appendChild(NODE_TAG_TEMPLATE);
    if (templateVO) {
        XMLUtil::createTextNode(node, NODE_TAG_TEMPLATE_ID, templateVO->id_);
        XMLUtil::createTextNode(node, NODE_TAG_TEMPLATE_NAME, templateVO->name_);
        XMLUtil::createTextNode(node, NODE_TAG_TEMPLATE_SUPPLIER, templateVO->supplier_);
    }
    return node;
}

TemplateVOPtr TemplateVO::fromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    std::string id = XMLUtil::readTextNode(xml, NODE_TAG_TEMPLATE_ID);
    if (id.empty()) return nullptr;
    // The id is passed along as the value for a missing name, so it may be moved away only after
    // this line.
    std::string name = XMLUtil::readTextNode(xml, NODE_TAG_TEMPLATE_NAME, id);
    std::string supplier = XMLUtil::readTextNode(xml, NODE_TAG_TEMPLATE_SUPPLIER);
    return std::make_shared<const TemplateVO>(std::move(id), std::move(name), std::move(supplier));
}

}  // namespace project_designer::views::containers
