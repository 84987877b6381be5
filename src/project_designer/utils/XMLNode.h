#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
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
    // Appends <name>value</name> where write(p) puts at most `most` plain
    // bytes (no escaping, no NUL) at p and gives their end: in text they
    // go straight into the stream.
    template <class Write>
    [[gnu::always_inline]] XMLNode appendFormattedChild(XMLName name, size_t most, Write write) const;
    // Sets an attribute whose value write(p) formats the same way.
    template <class Write>
    void setFormattedAttribute(XMLName name, size_t most, Write write) const;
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
    // The tree paths of the inline writers above.
    XMLNode appendPlainToTree(XMLName name, std::string_view text) const;
    void setAttributeInTree(XMLName name, std::string_view value) const;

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
    // Closes every open element and gives the text, which stays until the
    // next begin() (a view, so that a save copies it at most once).
    std::string_view finish();

private:
    friend class XMLNode;
    struct Open {
        uint64_t serial;
        size_t nameOffset;  // into names_
        size_t nameLength;
    };
    // Most writes go to the innermost open element: that check and the
    // close of its start tag stay inline.
    bool isInnermost(const XMLNode& node) const {
        return node.level_ + 1 == open_.size() && open_.back().serial == node.serial_;
    }
    void enter(const XMLNode& node) {
        if (!isInnermost(node)) bringToTop(node);
        if (startTagOpen_) closeStartTag();
    }
    template <class Write>
    [[gnu::always_inline]] XMLNode formattedLeaf(const XMLNode& parent, const XMLName& name, size_t most,
                                                 Write write);
    template <class Write>
    void formattedAttribute(const XMLNode& node, const XMLName& name, size_t most, Write write);
    void attributeName(const XMLNode& node, std::string_view name);
    static std::string_view clean(const XMLName& name);
    void bringToTop(const XMLNode& node);
    void closeStartTag() {
        text_ += '>';
        startTagOpen_ = false;
        attributeCount_ = 0;
    }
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
            char* at = room(n);
            size_ += n;
            return at;
        }
        // Space for n more bytes, not yet part of the text; end() takes
        // what was written into it up to `end`.
        char* room(size_t n) {
            if (size_ + n > capacity_) grow(size_ + n);
            return data_.get() + size_;
        }
        void end(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }
        const char* at(size_t offset) const { return data_.get() + offset; }
        size_t size() const { return size_; }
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
    std::vector<Open> open_;     // open_[0] is the top level
    std::string names_;          // names of the open elements, one after another
    // Where the names of the innermost start tag's attributes are in the text.
    struct Attribute {
        size_t offset;
        size_t length;
    };
    std::vector<Attribute> attributes_;
    size_t attributeCount_ = 0;
    bool startTagOpen_ = false;  // the innermost element's start tag is not closed yet
    uint64_t nextSerial_ = 1;
};

// --- inline paths ------------------------------------------------------------

inline std::string_view XMLTextStream::clean(const XMLName& name) {
    // pugixml keeps names as C strings: whatever follows a NUL is never written.
    if (name.terminated) return name.text;
    return name.text.substr(0, name.text.find('\0'));
}

template <class Write>
[[gnu::always_inline]] inline XMLNode XMLTextStream::formattedLeaf(const XMLNode& parent, const XMLName& xmlName,
                                                                  size_t most, Write write) {
    enter(parent);
    const std::string_view name = clean(xmlName);
    char* p = text_.room(2 * name.size() + 5 + most);
    *p++ = '<';
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    *p++ = '>';
    p = write(p);
    *p++ = '<';
    *p++ = '/';
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    *p++ = '>';
    text_.end(p);
    // A handle that matches no open element: nothing more goes into it.
    return XMLNode(this, parent.level_ + 1, nextSerial_++);
}

template <class Write>
void XMLTextStream::formattedAttribute(const XMLNode& node, const XMLName& xmlName, size_t most, Write write) {
    const std::string_view name = clean(xmlName);
    attributeName(node, name);
    char* p = text_.room(most + 2);
    *p++ = '=';
    *p++ = '"';
    p = write(p);
    text_.end(p);
    text_ += '"';
}

template <class Write>
[[gnu::always_inline]] inline XMLNode XMLNode::appendFormattedChild(XMLName name, size_t most, Write write) const {
    if (stream_) return stream_->formattedLeaf(*this, name, most, write);
    char buf[64];
    if (most > sizeof buf) throw std::logic_error("XML writer: a formatted value longer than 64 bytes");
    return appendPlainToTree(name, std::string_view(buf, static_cast<size_t>(write(buf) - buf)));
}

template <class Write>
void XMLNode::setFormattedAttribute(XMLName name, size_t most, Write write) const {
    if (stream_) return stream_->formattedAttribute(*this, name, most, write);
    char buf[64];
    if (most > sizeof buf) throw std::logic_error("XML writer: a formatted value longer than 64 bytes");
    setAttributeInTree(name, std::string_view(buf, static_cast<size_t>(write(buf) - buf)));
}

}  // namespace project_designer::utils
