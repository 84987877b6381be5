#pragma once

#include <deque>
#include <string>
#include <string_view>

struct _xmlNode;

namespace mobile::module::svg {

// One entered element of the walk: its lower-case local name, its id and
// its children (elements and character data; comments and processing
// instructions skipped), read from the first. The tree is not changed while
// it is walked, so the children are followed in place.
class SVGParsingNode {
public:
    SVGParsingNode(_xmlNode* element, std::string tag, std::string id);

    const std::string& tag() const { return tag_; }
    const std::string& id() const { return id_; }
    _xmlNode* element() const { return element_; }
    // The next child, or none at the end.
    _xmlNode* next();

private:
    _xmlNode* element_;
    std::string tag_;
    std::string id_;
    _xmlNode* next_;
};

// The entered elements from the root to the one being read. A node's
// address stays the same while it is on the stack.
class SVGParsingStack {
public:
    SVGParsingNode& push(_xmlNode* element, std::string tag, std::string id) {
        return nodes_.emplace_back(element, std::move(tag), std::move(id));
    }
    // The top node, or none.
    SVGParsingNode* containerNode() { return nodes_.empty() ? nullptr : &nodes_.back(); }
    bool contains(const SVGParsingNode* node) const;
    // The top node's next child; exhausted nodes are popped on the way.
    _xmlNode* next();
    void clear() { nodes_.clear(); }

private:
    std::deque<SVGParsingNode> nodes_;
};

// The element's local name in lower case; its attribute (no namespace), or
// none when absent.
std::string localTag(_xmlNode* element);
bool hasAttribute(_xmlNode* element, const char* name);
std::string attribute(_xmlNode* element, const char* name);
// The attribute (no namespace) without copying it where the tree holds its
// value as one piece of text; otherwise its value is copied into `storage`.
// False when the element has no such attribute.
bool attributeText(_xmlNode* element, const char* name, std::string_view& value, std::string& storage);

}  // namespace mobile::module::svg
