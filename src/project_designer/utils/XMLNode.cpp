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

// A name given as a C string holds no NUL by construction.
std::string_view clean(const XMLName& name) { return name.terminated ? name.text : cut(name.text); }

template <class Out>
void appendCharacterReference(Out& out, unsigned char c) {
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
    size_t plain = 0;
    for (size_t i = 0; i < s.size(); ++i) {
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
    return XMLNode(dom_.append_child(std::string(name.text).c_str()));
}

void XMLNode::setAttribute(XMLName name, std::string_view value) const {
    if (stream_) return stream_->attribute(*this, name, value);
    const std::string terminated = name.terminated ? std::string() : std::string(name.text);
    const char* c = name.terminated ? name.terminated : terminated.c_str();
    pugi::xml_attribute a = dom_.attribute(c);
    if (!a) a = dom_.append_attribute(c);
    a.set_value(value.data(), value.size());
}

XMLNode XMLNode::appendTextChild(XMLName name, std::string_view text, bool plain) const {
    if (stream_) return stream_->leaf(*this, name, text, plain);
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
    attributes_.clear();
    open_.clear();
    startTagOpen_ = false;
    open_.push_back({nextSerial_++, 0, 0});
    return XMLNode(this, 0, open_.back().serial);
}

const std::string& XMLTextStream::finish() {
    while (open_.size() > 1) closeTop();
    startTagOpen_ = false;
    finished_.assign(text_.view());
    return finished_;
}

void XMLTextStream::Buffer::grow(size_t needed) {
    const size_t capacity = std::max(needed, 2 * capacity_ + 256);
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

void XMLTextStream::bringToTop(const XMLNode& node) {
    if (node.level_ >= open_.size() || open_[node.level_].serial != node.serial_)
        throw misuse("the element was closed already");
    while (open_.size() > node.level_ + 1) closeTop();
}

XMLNode XMLTextStream::leaf(const XMLNode& parent, const XMLName& xmlName, std::string_view value, bool plain) {
    bringToTop(parent);
    closeStartTag();
    const std::string_view name = clean(xmlName);
    if (plain) {
        // Numbers and flags: the whole element in one append.
        char* const start = text_.extend(2 * name.size() + value.size() + 5);
        char* p = start;
        *p++ = '<';
        p = std::copy(name.begin(), name.end(), p);
        *p++ = '>';
        p = std::copy(value.begin(), value.end(), p);
        *p++ = '<';
        *p++ = '/';
        p = std::copy(name.begin(), name.end(), p);
        *p = '>';
        return XMLNode(this, parent.level_ + 1, nextSerial_++);
    }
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

void XMLTextStream::closeStartTag() {
    if (!startTagOpen_) return;
    text_ += '>';
    startTagOpen_ = false;
    attributes_.clear();
}

void XMLTextStream::closeTop() {
    const Open top = open_.back();
    if (startTagOpen_) {
        text_ += std::string_view("/>");
        startTagOpen_ = false;
        attributes_.clear();
    } else {
        text_ += std::string_view("</");
        text_.append(names_.data() + top.nameOffset, top.nameLength);
        text_ += '>';
    }
    names_.resize(top.nameOffset);
    open_.pop_back();
}

XMLNode XMLTextStream::open(const XMLNode& parent, const XMLName& xmlName) {
    bringToTop(parent);
    closeStartTag();
    const std::string_view name = clean(xmlName);
    text_ += '<';
    text_ += name;
    open_.push_back({nextSerial_++, names_.size(), name.size()});
    names_ += name;
    startTagOpen_ = true;
    return XMLNode(this, static_cast<uint32_t>(open_.size() - 1), open_.back().serial);
}

void XMLTextStream::attribute(const XMLNode& node, const XMLName& xmlName, std::string_view value) {
    if (node.level_ == 0) throw misuse("an attribute needs an element");
    bringToTop(node);
    if (!startTagOpen_) throw misuse("an attribute after the element's content");
    const std::string_view name = clean(xmlName);
    // Each name is kept after its length.
    for (size_t at = 0; at < attributes_.size();) {
        const size_t length = static_cast<unsigned char>(attributes_[at]);
        if (std::string_view(attributes_).substr(at + 1, length) == name) throw misuse("the same attribute twice");
        at += 1 + length;
    }
    if (name.size() > 255) throw misuse("an attribute name longer than 255 bytes");
    attributes_ += static_cast<char>(name.size());
    attributes_ += name;
    text_ += ' ';
    text_ += name;
    text_ += std::string_view("=\"");
    appendEscaped<true>(text_, cut(value));
    text_ += '"';
}

void XMLTextStream::text(const XMLNode& node, std::string_view value) {
    bringToTop(node);
    closeStartTag();
    appendEscaped<false>(text_, cut(value));
}

void XMLTextStream::cdata(const XMLNode& node, std::string_view value) {
    bringToTop(node);
    closeStartTag();
    value = cut(value);
    // As pugixml writes it: a "]]>" ends one section after its "]]", and the
    // ">" begins the next.
    size_t start = 0;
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
    bringToTop(node);
    closeStartTag();
    AppendingWriter<Buffer> writer(text_);
    subtree.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

}  // namespace project_designer::utils
