#include "mobile/module/svg/SVGParsingStack.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>

namespace mobile::module::svg {

std::string localTag(xmlNode* element) {
    std::string name = element->name ? reinterpret_cast<const char*>(element->name) : "";
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool hasAttribute(xmlNode* element, const char* name) {
    return xmlHasNsProp(element, reinterpret_cast<const xmlChar*>(name), nullptr) != nullptr;
}

std::string attribute(xmlNode* element, const char* name) {
    xmlChar* value = xmlGetNoNsProp(element, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

SVGParsingNode::SVGParsingNode(xmlNode* element) : element_(element), tag_(localTag(element)), id_(attribute(element, "id")) {
    for (xmlNode* child = element->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE || child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            children_.push_back(child);
    }
}

xmlNode* SVGParsingNode::next() { return index_ < children_.size() ? children_[index_++] : nullptr; }

bool SVGParsingStack::contains(const SVGParsingNode* node) const {
    return std::any_of(nodes_.begin(), nodes_.end(), [node](const auto& n) { return n.get() == node; });
}

xmlNode* SVGParsingStack::next() {
    while (!nodes_.empty()) {
        if (xmlNode* child = nodes_.back()->next()) return child;
        nodes_.pop_back();
    }
    return nullptr;
}

}  // namespace mobile::module::svg
