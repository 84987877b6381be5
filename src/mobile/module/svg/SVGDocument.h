#pragma once

#include <memory>
#include <string>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

namespace mobile::module::svg {

// A template's SVG text read by libxml2 in the one safe way: internal
// entities the document declares are expanded within the library's limits;
// no DTD or external entity is ever read (from the network or a file). A
// text that asks for an external entity, names an entity nobody declared or
// breaks a limit is refused like text that is not well-formed.
class SVGDocument {
public:
    // The document, or none with `error` set to the reader's message (may be empty).
    static std::unique_ptr<SVGDocument> read(std::string_view text, std::string& error);
    ~SVGDocument();
    SVGDocument(const SVGDocument&) = delete;
    SVGDocument& operator=(const SVGDocument&) = delete;

    _xmlNode* root() const;
    // The element as XML text, for messages.
    static std::string toXML(_xmlNode* element);

private:
    explicit SVGDocument(_xmlDoc* doc) : doc_(doc) {}
    _xmlDoc* doc_;
};

}  // namespace mobile::module::svg
