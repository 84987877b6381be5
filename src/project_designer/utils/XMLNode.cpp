/*
 * Writes XML through one handle type to either of two targets: each XMLNode method tests stream_
 * and either forwards to the XMLTextStream or edits the pugixml node. The stream appends to a
 * single buffer and keeps a stack of the open elements, whose names sit end to end in names_ until
 * their end tags are written. A handle is a level in that stack plus a serial, checked on each
 * write, and a write to an outer element first closes those inside it. A start tag stays unclosed
 * until content arrives, so that attributes can still join it. Text is valid only between begin()
 * and finish(), in that order.
 */
#include "project_designer/utils/XMLNode.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace project_designer::utils {

namespace {

// pugixml keeps names and values as C strings: whatever follows a NUL is
// never written.
std::string_view cut(std::string_view s) {
    const size_t nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

template <class Out>
void appendCharacterReference(Out& out, unsigned char c) {
    // Two digits are enough because the caller passes only codes below 32, and the leading zero is
    // kept: a tab gives &#09; and a line feed &#10;.
    out += "&#";
    out += static_cast<char>('0' + c / 10);
    out += static_cast<char>('0' + c % 10);
    out += ';';
}

// Escapes as pugixml's raw output does: in character data &, < and > and the
// control characters but tab, line feed and carriage return; in attribute
// values &, < and " and every control character.
template <bool Attribute, class Out>
void appendEscaped(Out& out, std::string_view s) {
    // Start of the run not yet copied. Unescaped bytes are appended in blocks: for a<b the loop
    // stops at index 1, writes "a" and then &lt;, sets plain to 2, and the last append adds "b".
    size_t plain = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Unsigned, since with a signed char the bytes of a multi-byte UTF-8 character would be
        // negative and pass the c < 32 test below.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const char* entity = nullptr;
        bool reference = false;
        if (c == '&') {
            entity = "&amp;";
        } else if (c == '<') {
            entity = "&lt;";
        } else if (c == '>' && !Attribute) {
            entity = "&gt;";
        } else if (c == '"' && Attribute) {
            entity = "&quot;";
        } else if (c < 32 && (Attribute || (c != '\t' && c != '\n' && c != '\r'))) {
            reference = true;
        } else {
            continue;
        }
        out.append(s.data() + plain, i - plain);
        if (reference) {
            appendCharacterReference(out, c);
        } else {
            out += std::string_view(entity);
        }
        plain = i + 1;
    }
    out.append(s.data() + plain, s.size() - plain);
}

std::logic_error misuse(const char* what) { return std::logic_error(std::string("XML text writer: ") + what); }

}  // namespace

// --- XMLNode ---------------------------------------------------------------

XMLNode XMLNode::appendChild(XMLName name) const {
    if (stream_) return stream_->open(*this, name);
    if (name.terminated) return XMLNode(dom_.append_child(name.terminated));
    // The view may have no terminator, so it is copied; the temporary string lives until
    // append_child returns.
    return XMLNode(dom_.append_child(std::string(name.text).c_str()));
}

void XMLNode::setAttribute(XMLName name, std::string_view value) const {
    if (stream_) return stream_->attribute(*this, name, value);
    setAttributeInTree(name, value);
}

void XMLNode::setAttributeInTree(XMLName name, std::string_view value) const {
    // Declared outside the choice below because c may point into it for the rest of the function.
    const std::string terminated = name.terminated ? std::string() : std::string(name.text);
    const char* c = name.terminated ? name.terminated : terminated.c_str();
    pugi::xml_attribute a = dom_.attribute(c);
    if (!a) a = dom_.append_attribute(c);
    a.set_value(value.data(), value.size());
}

// In a tree `plain` makes no difference, as the text goes in by the same route either way.
XMLNode XMLNode::appendTextChild(XMLName name, std::string_view text, bool plain) const {
    if (stream_) return stream_->leaf(*this, name, text, plain);
    const XMLNode node = appendChild(name);
    node.appendText(text);
    return node;
}

// Reached only once the caller has found stream_ null, so both calls here take their tree branch.
XMLNode XMLNode::appendPlainToTree(XMLName name, std::string_view text) const {
    const XMLNode node = appendChild(name);
    node.appendText(text);
    return node;
}

void XMLNode::appendText(std::string_view text) const {
    if (stream_) return stream_->text(*this, text);
    dom_.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

void XMLNode::appendCData(std::string_view text) const {
    if (stream_) return stream_->cdata(*this, text);
    dom_.append_child(pugi::node_cdata).set_value(text.data(), text.size());
}

void XMLNode::appendCopy(const pugi::xml_node& subtree) const {
    if (stream_) return stream_->copy(*this, subtree);
    dom_.append_copy(subtree);
}

pugi::xml_node XMLNode::dom() const {
    if (stream_) throw misuse("written as text, there is no tree node");
    return dom_;
}

// --- XMLTextStream ---------------------------------------------------------

XMLNode XMLTextStream::begin() {
    text_.clear();
    names_.clear();
    attributeCount_ = 0;
    open_.clear();
    startTagOpen_ = false;
    // The bottom entry stands for the document itself: it has no name and is never popped, as
    // finish() and bringToTop() both stop above it. Serials run on from one document to the next,
    // so a handle kept from an earlier one matches nothing.
    open_.push_back({nextSerial_++, 0, 0});
    return XMLNode(this, 0, open_.back().serial);
}

std::string_view XMLTextStream::finish() {
    while (open_.size() > 1) closeTop();
    startTagOpen_ = false;
    return text_.view();
}

// Doubling keeps the number of copies low as the text grows: from empty, a request for 10 bytes
// gives 256, and the next growth at least 768. The block moves, so pointers into the old text end
// here; this is why attribute names are remembered by offset.
void XMLTextStream::Buffer::grow(size_t needed) {
    const size_t capacity = std::max(needed, 2 * capacity_ + 256);
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

void XMLTextStream::bringToTop(const XMLNode& node) {
    // The level is tested first because it guards the index. The serial then tells siblings apart:
    // a later element at the same level has another one. With levels 1, 2 and 3 open, a write to
    // level 1 closes 3 and then 2.
    if (node.level_ >= open_.size() || open_[node.level_].serial != node.serial_)
        throw misuse("the element was closed already");
    while (open_.size() > node.level_ + 1) closeTop();
}

XMLNode XMLTextStream::leaf(const XMLNode& parent, const XMLName& xmlName, std::string_view value, bool plain) {
    if (plain) {
        return formattedLeaf(parent, xmlName, value.size(), [&](char* p) {
            return std::copy(value.begin(), value.end(), p);
        });
    }
    // Closes the parent's start tag, so this must come before any byte of the child. The leaf
    // itself is never pushed on open_, which spares the stack and names_ the work.
    enter(parent);
    const std::string_view name = clean(xmlName);
    text_ += '<';
    text_ += name;
    text_ += '>';
    appendEscaped<false>(text_, cut(value));
    text_ += std::string_view("</");
    text_ += name;
    text_ += '>';
    // A handle that matches no open element: nothing more goes into it.
    return XMLNode(this, parent.level_ + 1, nextSerial_++);
}

void XMLTextStream::closeTop() {
    const Open top = open_.back();
    // Still open here means nothing was written inside the element, so it takes the short form.
    if (startTagOpen_) {
        text_ += std::string_view("/>");
        startTagOpen_ = false;
        attributeCount_ = 0;
    } else {
        text_ += std::string_view("</");
        text_.append(names_.data() + top.nameOffset, top.nameLength);
        text_ += '>';
    }
    // Only after the end tag has been written from it. With "book" and "page" open, names_ is
    // "bookpage"; closing page (offset 4) cuts it back to "book".
    names_.resize(top.nameOffset);
    open_.pop_back();
}

XMLNode XMLTextStream::open(const XMLNode& parent, const XMLName& xmlName) {
    enter(parent);
    const std::string_view name = clean(xmlName);
    text_ += '<';
    text_ += name;
    // The offset is the size of names_ before the name is added. The name is copied there because
    // the caller's text need not outlive this call, while the end tag needs it later.
    open_.push_back({nextSerial_++, names_.size(), name.size()});
    names_ += name;
    startTagOpen_ = true;
    return XMLNode(this, static_cast<uint32_t>(open_.size() - 1), open_.back().serial);
}

void XMLTextStream::attributeName(const XMLNode& node, std::string_view name) {
    if (node.level_ == 0) throw misuse("an attribute needs an element");
    // Not enter(), which would close the very start tag the attribute belongs in. If an inner
    // element had to be closed here, the start tag was already finished and the next check throws.
    if (!isInnermost(node)) bringToTop(node);
    if (!startTagOpen_) throw misuse("an attribute after the element's content");
    for (size_t i = 0; i < attributeCount_; ++i) {
        const Attribute& a = attributes_[i];
        // Compares with the names already in the text, so no copies of them are kept.
        if (a.length == name.size() && std::memcmp(text_.at(a.offset), name.data(), name.size()) == 0)
            throw misuse("the same attribute twice");
    }
    text_ += ' ';
    // Taken after the space, so the offset is that of the name's first byte.
    const Attribute written{text_.size(), name.size()};
    // attributes_ never shrinks: attributeCount_ says how many entries belong to the current start
    // tag, and older slots are overwritten.
    if (attributeCount_ == attributes_.size()) attributes_.push_back(written);
    else attributes_[attributeCount_] = written;
    ++attributeCount_;
    text_ += name;
}

void XMLTextStream::attribute(const XMLNode& node, const XMLName& xmlName, std::string_view value) {
    attributeName(node, clean(xmlName));
    text_ += std::string_view("=\"");
    appendEscaped<true>(text_, cut(value));
    text_ += '"';
}

void XMLTextStream::text(const XMLNode& node, std::string_view value) {
    // Closes the start tag even when the value is empty, so such an element ends as <a></a> and
    // not <a/>.
    enter(node);
    appendEscaped<false>(text_, cut(value));
}

void XMLTextStream::cdata(const XMLNode& node, std::string_view value) {
    enter(node);
    value = cut(value);
    // As pugixml writes it: a "]]>" ends one section after its "]]", and the
    // ">" begins the next.
    size_t start = 0;
    // The body runs at least once, so an empty value still gives one empty section. For a]]>b the
    // match is at 1 and end becomes 3: the first section holds a]] and the second >b.
    do {
        text_ += std::string_view("<![CDATA[");
        size_t end = value.find("]]>", start);
        end = end == std::string_view::npos ? value.size() : end + 2;
        text_.append(value.data() + start, end - start);
        text_ += std::string_view("]]>");
        start = end;
    } while (start < value.size());
}

namespace {
template <class Out>
struct AppendingWriter : pugi::xml_writer {
    explicit AppendingWriter(Out& out) : text(out) {}
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    Out& text;
};
}  // namespace

void XMLTextStream::copy(const XMLNode& node, const pugi::xml_node& subtree) {
    // The printer writes straight into text_, so the parent's start tag has to be closed
    // beforehand.
    enter(node);
    AppendingWriter<Buffer> writer(text_);
    subtree.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

}  // namespace project_designer::utils
