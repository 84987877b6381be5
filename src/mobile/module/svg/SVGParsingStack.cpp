/*
 * Walks a libxml2 tree depth first without recursion, and reads names and attributes from its
 * elements. Each stack node holds a cursor to its next unread child; the stack's next() takes from
 * the top node and pops it once that cursor runs out. A child it returns is not entered by itself:
 * the caller pushes it to descend, otherwise the walk goes on with the following sibling.
 */
#include "mobile/module/svg/SVGParsingStack.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>

namespace mobile::module::svg {

namespace {

bool walked(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE || node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

xmlNode* firstWalked(xmlNode* node) {
    while (node && !walked(node)) node = node->next;
    return node;
}

}  // namespace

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

bool attributeText(xmlNode* element, const char* name, std::string_view& value, std::string& storage) {
    const auto* wanted = reinterpret_cast<const xmlChar*>(name);
    for (xmlAttr* a = element->properties; a; a = a->next) {
        if (a->ns || !xmlStrEqual(a->name, wanted)) continue;
        const xmlNode* text = a->children;
        if (!text) {
            value = {};
        } else if (!text->next && text->type == XML_TEXT_NODE && text->content) {
            // The view points into the tree's own text node, so it lasts only while that node and
            // its content stay as they are.
            value = reinterpret_cast<const char*>(text->content);
        } else {
            // The value is held in several pieces or as a non-text node, so libxml2 joins it
            // first; the view then lasts only until `storage` changes.
            storage = attribute(element, name);
            value = storage;
        }
        return true;
    }
    // A document type may give the element the attribute by default.
    if (element->doc && (element->doc->intSubset || element->doc->extSubset) && hasAttribute(element, name)) {
        storage = attribute(element, name);
        value = storage;
        return true;
    }
    return false;
}

SVGParsingNode::SVGParsingNode(xmlNode* element, std::string tag, std::string id)
    : element_(element), tag_(std::move(tag)), id_(std::move(id)), next_(firstWalked(element->children)) {}

xmlNode* SVGParsingNode::next() {
    xmlNode* child = next_;
    // The cursor moves on before the child is handed out, so after the child's subtree has been
    // walked this node resumes at the sibling.
    if (child) next_ = firstWalked(child->next);
    return child;
}

bool SVGParsingStack::contains(const SVGParsingNode* node) const {
    return std::any_of(nodes_.begin(), nodes_.end(), [node](const auto& n) { return &n == node; });
}

xmlNode* SVGParsingStack::next() {
    while (!nodes_.empty()) {
        if (xmlNode* child = nodes_.back().next()) return child;
        nodes_.pop_back();
    }
    return nullptr;
}

}  // namespace mobile::module::svg
