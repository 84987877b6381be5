#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/util/xml/PugiFwd.h"

namespace project_designer::utils {

class XMLDoc;

// Equal names: design XML's are short, so a plain loop beats a library call.
inline bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// One element of a parsed design document: a handle (the document and an
// index) that is cheap to copy and valid while its document lives. An empty
// handle answers every question with nothing. Names compare as bytes.
class XMLElement {
public:
    XMLElement() = default;
    explicit operator bool() const { return doc_ != nullptr; }
    bool operator==(const XMLElement& other) const = default;

    std::string_view name() const;
    // All character data directly inside (text and CDATA), entities decoded,
    // joined in document order.
    std::string_view text() const;

    XMLElement firstChild() const;
    XMLElement nextSibling() const;
    // The first child element named name, or an empty handle.
    XMLElement child(std::string_view name) const;
    // The value of the first attribute named name; `found` tells an absent
    // attribute from an empty one.
    std::string_view attribute(std::string_view name, bool* found = nullptr) const;
    bool hasAttribute(std::string_view name) const {
        bool found = false;
        attribute(name, &found);
        return found;
    }

    // The attributes in document order.
    size_t attributeCount() const;
    std::string_view attributeName(size_t i) const;
    std::string_view attributeValue(size_t i) const;

    class Iterator;
    struct Children;
    // The child elements in document order.
    Children children() const;

private:
    friend class XMLDoc;
    XMLElement(const XMLDoc* doc, uint32_t index) : doc_(doc), index_(index) {}
    const XMLDoc* doc_ = nullptr;
    uint32_t index_ = 0;
};

// A design document read in one pass into compact arrays: one entry per
// element (its name, its joined text, its attributes, first child and next
// sibling), every text a view of the document's own copy of the input.
// Text and attribute values are decoded once while reading, in place.
//
//   auto doc = XMLDoc::parse(text);          // null: not well formed
//   for (XMLElement page : doc->root().child("pages").children()) ...
//
// Handles and views stay valid while the document lives; it never changes.
//
// The reader accepts exactly what pugixml's default parse accepts and reads
// it the same way: entities (&lt; &gt; &amp; &apos; &quot; and character
// references) decoded, unknown ones kept as written, line ends as "\n",
// blanks inside attribute values as spaces, text of blanks only between
// tags dropped, comments and processing instructions skipped, no DTD
// processing. It handles the forms design documents use itself; anything
// else (a DOCTYPE, text outside the root, a NUL byte, an input it refuses)
// goes through pugixml, so acceptance, error texts and values stay pugixml's.
class XMLDoc {
public:
    // The document read from text; nothing (and pugixml's reason in `error`
    // when given) when it is not well formed.
    static std::unique_ptr<XMLDoc> parse(std::string_view text, std::string* error = nullptr);
    // A copy of a pugixml node and everything under it. A document node
    // becomes the document; any other node becomes the one top-level element.
    static std::unique_ptr<XMLDoc> fromNode(const pugi::xml_node& node);
    // The same, but values and texts stay views of the tree's: valid only
    // while the tree lives unchanged.
    static std::unique_ptr<XMLDoc> viewOf(const pugi::xml_node& node);

    XMLDoc(const XMLDoc&) = delete;
    XMLDoc& operator=(const XMLDoc&) = delete;

    // The document node: no name, its children the top-level elements.
    XMLElement document() const { return {this, 0}; }
    // The first top-level element.
    XMLElement root() const { return document().firstChild(); }
    // True when the text went through pugixml (the forms this reader leaves to it).
    bool readByPugixml() const { return byPugixml_; }

    // 32 bytes: a document holds one per element, read in document order.
    struct Entry {
        const char* text;
        uint32_t name;  // offset into the buffer
        uint32_t nameLength;
        uint32_t textLength;
        uint32_t firstAttribute;  // this element's attributes end where the next element's begin
        uint32_t firstChild;      // 0: none (entry 0 is the document)
        uint32_t nextSibling;     // 0: none
    };
    struct Attribute {
        const char* name;
        const char* value;
        uint32_t nameLength;
        uint32_t valueLength;
    };
    const Entry& entry(uint32_t index) const { return entries_[index]; }
    std::string_view nameOf(const Entry& e) const { return {buffer_.get() + e.name, e.nameLength}; }
    const Attribute* attributes() const { return attributes_.data(); }
    uint32_t attributesEnd(uint32_t index) const {
        return index + 1 < entries_.size() ? entries_[index + 1].firstAttribute
                                           : static_cast<uint32_t>(attributes_.size());
    }

private:
    friend class XMLDocBuilder;
    friend class XMLDocParser;
    XMLDoc() = default;
    // Reads buffer_ (size bytes and a terminator); false where it refuses.
    static bool readInPlace(XMLDoc& doc, size_t size);

    // The input's copy, decoded in place, with room to compare names a word at a time.
    static constexpr size_t PADDING = 8;
    std::unique_ptr<char[]> buffer_;
    std::vector<Entry> entries_;
    std::vector<Attribute> attributes_;
    std::deque<std::string> spill_;      // texts that had to be joined out of place
    bool byPugixml_ = false;
};

class XMLElement::Iterator {
public:
    explicit Iterator(XMLElement at) : at_(at) {}
    XMLElement operator*() const { return at_; }
    Iterator& operator++() {
        at_ = at_.nextSibling();
        return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

private:
    XMLElement at_;
};

struct XMLElement::Children {
    XMLElement first;
    Iterator begin() const { return Iterator(first); }
    Iterator end() const { return Iterator(XMLElement()); }
};

inline std::string_view XMLElement::name() const {
    if (!doc_) return {};
    return doc_->nameOf(doc_->entry(index_));
}

inline std::string_view XMLElement::text() const {
    if (!doc_) return {};
    const XMLDoc::Entry& e = doc_->entry(index_);
    return {e.text, e.textLength};
}

inline XMLElement XMLElement::firstChild() const {
    if (!doc_) return {};
    const uint32_t i = doc_->entry(index_).firstChild;
    return i ? XMLElement(doc_, i) : XMLElement();
}

inline XMLElement XMLElement::nextSibling() const {
    if (!doc_) return {};
    const uint32_t i = doc_->entry(index_).nextSibling;
    return i ? XMLElement(doc_, i) : XMLElement();
}

inline size_t XMLElement::attributeCount() const {
    return doc_ ? doc_->attributesEnd(index_) - doc_->entry(index_).firstAttribute : 0;
}

inline std::string_view XMLElement::attributeName(size_t i) const {
    const XMLDoc::Attribute& a = doc_->attributes()[doc_->entry(index_).firstAttribute + i];
    return {a.name, a.nameLength};
}

inline std::string_view XMLElement::attributeValue(size_t i) const {
    const XMLDoc::Attribute& a = doc_->attributes()[doc_->entry(index_).firstAttribute + i];
    return {a.value, a.valueLength};
}

inline XMLElement::Children XMLElement::children() const { return {firstChild()}; }

inline XMLElement XMLElement::child(std::string_view name) const {
    if (!doc_) return {};
    for (uint32_t i = doc_->entry(index_).firstChild; i; i = doc_->entry(i).nextSibling) {
        const XMLDoc::Entry& e = doc_->entry(i);
        if (sameName(doc_->nameOf(e), name)) return {doc_, i};
    }
    return {};
}

inline std::string_view XMLElement::attribute(std::string_view name, bool* found) const {
    if (doc_) {
        const XMLDoc::Entry& e = doc_->entry(index_);
        const XMLDoc::Attribute* a = doc_->attributes() + e.firstAttribute;
        for (const XMLDoc::Attribute* end = doc_->attributes() + doc_->attributesEnd(index_); a != end; ++a) {
            if (sameName({a->name, a->nameLength}, name)) {
                if (found) *found = true;
                return {a->value, a->valueLength};
            }
        }
    }
    if (found) *found = false;
    return {};
}

// What a design reader takes: an element of a parsed document, or a
// pugixml node whose structure is copied once on the way in (callers that
// keep their documents as pugixml trees; the texts are read in the tree, so
// it must not change while this lives). The copy lives as long as this
// object, so a temporary made for a call lasts the call.
class XMLSource {
public:
    XMLSource(XMLElement element) : element_(element) {}  // NOLINT: implicit on purpose
    XMLSource(const pugi::xml_node& node);                 // NOLINT
    // A node of a tree being written (XMLNode) reads back through its tree.
    template <class Written>
        requires requires(const Written& w) { w.dom(); }
    XMLSource(const Written& node) : XMLSource(node.dom()) {}  // NOLINT
    XMLSource(const XMLSource&) = delete;
    XMLSource& operator=(const XMLSource&) = delete;
    ~XMLSource();

    const XMLElement& element() const { return element_; }

private:
    std::unique_ptr<XMLDoc> copy_;
    XMLElement element_;
};

}  // namespace project_designer::utils
