#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace project_designer::utils {

// An element or attribute name as the XML helpers take it: a literal or a
// const char* constant keeps its terminator, so the lookup can run inside
// pugixml; any other text is compared as a view.
struct XMLName {
    XMLName(const char* name) : text(name), terminated(name) {}                 // NOLINT: implicit on purpose
    XMLName(const std::string& name) : text(name), terminated(name.c_str()) {}  // NOLINT
    XMLName(std::string_view name) : text(name) {}                              // NOLINT
    std::string_view text;
    const char* terminated = nullptr;  // null when `text` has no terminator of its own
};

class XMLTextStream;

// Where design XML is written: either a node of a pugixml tree (for callers
// that go on editing the tree) or the open end of an XMLTextStream, which
// writes the compact text straight away. Both give the same bytes as
// printing the tree with pugixml's raw format.
//
// A text node can only be written while it is the innermost open element or
// one of its ancestors: writing to it closes every element opened inside it
// since. Attributes come before an element's children; an attribute after
// them, a second attribute of the same name, or a write to an element
// already closed is a programming error (std::logic_error). In a tree an
// attribute of the same name is overwritten, as the helpers always did.
class XMLNode {
public:
    XMLNode() = default;
    XMLNode(pugi::xml_node node) : dom_(node) {}  // NOLINT: a tree node is a place to write

    // Appends an element named name and gives it.
    XMLNode appendChild(XMLName name) const;
    // Sets an attribute (see the class comment for the order rule).
    void setAttribute(XMLName name, std::string_view value) const;
    // Appends <name>text</name>, the text escaped; the element is complete
    // (in text nothing more can be written into it). `plain` promises that
    // text needs no escaping and holds no NUL (numbers, flags).
    XMLNode appendTextChild(XMLName name, std::string_view text, bool plain = false) const;
    // Appends character data, escaped as pugixml escapes it.
    void appendText(std::string_view text) const;
    // Appends one CDATA section (a "]]>" inside is split as pugixml splits it).
    void appendCData(std::string_view text) const;
    // Appends a copy of a finished subtree (built where the tree had to be
    // edited before it was written).
    void appendCopy(const pugi::xml_node& subtree) const;

    bool isText() const { return stream_ != nullptr; }
    // The tree node; a programming error for a text node.
    pugi::xml_node dom() const;
    operator pugi::xml_node() const { return dom(); }  // NOLINT: callers that read back the tree
    explicit operator bool() const { return stream_ ? true : static_cast<bool>(dom_); }

private:
    friend class XMLTextStream;
    XMLNode(XMLTextStream* stream, uint32_t level, uint64_t serial)
        : stream_(stream), level_(level), serial_(serial) {}

    mutable pugi::xml_node dom_;  // a handle: writing through it does not change the handle
    XMLTextStream* stream_ = nullptr;
    uint32_t level_ = 0;   // 0 is the stream's top, 1 its first element
    uint64_t serial_ = 0;  // which element opened at that level
};

// Compact design XML written as the records are visited, without a tree in
// between. Kept for the next write so its memory is reused.
//
//   XMLTextStream out;
//   book.getDataXML(out.begin());
//   save(out.finish());
class XMLTextStream {
public:
    // Empties the text and gives the top level to write the next document in.
    XMLNode begin();
    // Closes every open element; the text stays until the next begin().
    const std::string& finish();

private:
    friend class XMLNode;
    struct Open {
        uint64_t serial;
        size_t nameOffset;  // into names_
        size_t nameLength;
    };
    void bringToTop(const XMLNode& node);
    void closeStartTag();
    void closeTop();
    XMLNode open(const XMLNode& parent, const XMLName& name);
    XMLNode leaf(const XMLNode& parent, const XMLName& name, std::string_view value, bool plain);
    void attribute(const XMLNode& node, const XMLName& name, std::string_view value);
    void text(const XMLNode& node, std::string_view value);
    void cdata(const XMLNode& node, std::string_view value);
    void copy(const XMLNode& node, const pugi::xml_node& subtree);

    // The text as it grows: appends without std::string's terminator and
    // checks, which dominate when most pieces are a few bytes.
    class Buffer {
    public:
        void clear() { size_ = 0; }
        char* extend(size_t n) {
            if (size_ + n > capacity_) grow(size_ + n);
            char* at = data_.get() + size_;
            size_ += n;
            return at;
        }
        Buffer& operator+=(char c) {
            *extend(1) = c;
            return *this;
        }
        Buffer& operator+=(std::string_view s) {
            append(s.data(), s.size());
            return *this;
        }
        void append(const char* s, size_t n) {
            if (n) std::memcpy(extend(n), s, n);
        }
        std::string_view view() const { return {data_.get(), size_}; }

    private:
        void grow(size_t needed);
        std::unique_ptr<char[]> data_;
        size_t size_ = 0;
        size_t capacity_ = 0;
    };

    Buffer text_;
    std::string finished_;
    std::vector<Open> open_;     // open_[0] is the top level
    std::string names_;          // names of the open elements, one after another
    std::string attributes_;     // names of the attributes of the innermost start tag
    bool startTagOpen_ = false;  // the innermost element's start tag is not closed yet
    uint64_t nextSerial_ = 1;
};

}  // namespace project_designer::utils
