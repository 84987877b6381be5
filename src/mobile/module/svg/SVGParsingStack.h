#pragma once

#include <memory>
#include <string>
#include <vector>

struct _xmlNode;

namespace mobile::module::svg {

// One entered element of the walk: its lower-case local name, its id and
// its children (elements and character data; comments and processing
// instructions dropped), read from the first.
class SVGParsingNode {
public:
    explicit SVGParsingNode(_xmlNode* element);

    const std::string& tag() const { return tag_; }
    const std::string& id() const { return id_; }
    _xmlNode* element() const { return element_; }
    // The next child, or none at the end.
    _xmlNode* next();

private:
    _xmlNode* element_;
    std::string tag_;
    std::string id_;
    std::vector<_xmlNode*> children_;
    size_t index_ = 0;
};

using SVGParsingNodePtr = std::shared_ptr<SVGParsingNode>;

// The entered elements from the root to the one being read.
class SVGParsingStack {
public:
    void push(SVGParsingNodePtr node) { nodes_.push_back(std::move(node)); }
    // The top node, or none.
    SVGParsingNode* containerNode() const { return nodes_.empty() ? nullptr : nodes_.back().get(); }
    bool contains(const SVGParsingNode* node) const;
    // The top node's next child; exhausted nodes are popped on the way.
    _xmlNode* next();
    void clear() { nodes_.clear(); }

private:
    std::vector<SVGParsingNodePtr> nodes_;
};

// The element's local name in lower case; its attribute (no namespace), or
// none when absent.
std::string localTag(_xmlNode* element);
bool hasAttribute(_xmlNode* element, const char* name);
std::string attribute(_xmlNode* element, const char* name);

}  // namespace mobile::module::svg
