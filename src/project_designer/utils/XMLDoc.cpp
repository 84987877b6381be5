#include "project_designer/utils/XMLDoc.h"

#include <pugixml.hpp>

#include <algorithm>

namespace project_designer::utils {

// Copies a pugixml tree, reading exactly as the tree did (texts end at a NUL
// as pugixml's values do). Element names go into one buffer; attribute
// values and texts too when the copy must outlive the tree, else they stay
// views of the tree's own (a text of several pieces is joined aside). Walks
// without recursion.
class XMLDocBuilder {
public:
    XMLDocBuilder(XMLDoc& doc, bool copyTexts) : doc_(doc), copyTexts_(copyTexts) {}

    void copy(const pugi::xml_node& top) {
        // Depth first in document order, each node's children looked at
        // once: pugixml's calls, not inlined, are most of a copy's cost.
        std::vector<Pending> stack;
        if (top.type() == pugi::node_document) {
            add(top, stack);
        } else {
            add(pugi::xml_node(), stack);  // the document
            stack.push_back({top, 0});
        }
        while (!stack.empty()) {
            const Pending next = stack.back();
            stack.pop_back();
            const uint32_t index = add(next.node, stack);
            const uint32_t previous = lastChild_[next.parent];
            if (previous)
                doc_.entries_[previous].nextSibling = index;
            else
                doc_.entries_[next.parent].firstChild = index;
            lastChild_[next.parent] = index;
        }
        resolve();
    }

private:
    struct Pending {
        pugi::xml_node node;
        uint32_t parent;
    };

    static bool isText(pugi::xml_node_type type) { return type == pugi::node_pcdata || type == pugi::node_cdata; }

    // The node's entry; its element children go on the stack, last first.
    uint32_t add(const pugi::xml_node& node, std::vector<Pending>& stack) {
        const auto index = static_cast<uint32_t>(doc_.entries_.size());
        XMLDoc::Entry entry{};
        const std::string_view name = node.name();
        entry.name = static_cast<uint32_t>(text_.size());
        text_.append(name);
        entry.nameLength = static_cast<uint32_t>(name.size());
        entry.firstAttribute = static_cast<uint32_t>(doc_.attributes_.size());
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view n = a.name(), v = a.value();
            doc_.attributes_.push_back({keep(n), keep(v), static_cast<uint32_t>(n.size()), static_cast<uint32_t>(v.size())});
        }
        const size_t firstKid = stack.size();
        Text text;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            const pugi::xml_node_type type = c.type();
            if (type == pugi::node_element) stack.push_back({c, index});
            else if (isText(type)) addPiece(text, c.value());
        }
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(firstKid), stack.end());
        entry.text = text.at;
        entry.textLength = static_cast<uint32_t>(text.length);
        doc_.entries_.push_back(entry);
        lastChild_.push_back(0);
        return index;
    }

    // Where an element's text is: an offset into text_ when copying, else
    // the tree's own value, or one joined aside once there are two pieces.
    struct Text {
        const char* at = nullptr;
        size_t length = 0;
        std::string* joined = nullptr;
        bool any = false;
    };

    void addPiece(Text& text, std::string_view piece) {
        if (copyTexts_) {
            if (!text.any) text.at = reinterpret_cast<const char*>(text_.size());
            text_.append(piece);
            text.length += piece.size();
        } else if (!text.any) {
            text.at = piece.data();
            text.length = piece.size();
        } else {
            if (!text.joined) text.joined = &doc_.spill_.emplace_back(text.at, text.length);
            text.joined->append(piece);
            text.at = text.joined->data();
            text.length = text.joined->size();
        }
        text.any = true;
    }

    // Attribute names and values: offsets into text_ when copying (fixed in
    // resolve()), else the tree's own.
    const char* keep(std::string_view text) {
        if (!copyTexts_) return text.data();
        const size_t at = text_.size();
        text_.append(text);
        return reinterpret_cast<const char*>(at);
    }

    void resolve() {
        doc_.buffer_ = std::make_unique<char[]>(text_.size() + 1 + XMLDoc::PADDING);
        std::memcpy(doc_.buffer_.get(), text_.data(), text_.size());
        if (!copyTexts_) return;
        const char* base = doc_.buffer_.get();
        auto at = [base](const char* offset) { return base + reinterpret_cast<uintptr_t>(offset); };
        for (XMLDoc::Entry& e : doc_.entries_) e.text = at(e.text);
        for (XMLDoc::Attribute& a : doc_.attributes_) {
            a.name = at(a.name);
            a.value = at(a.value);
        }
    }

    XMLDoc& doc_;
    const bool copyTexts_;
    std::string text_;
    std::vector<uint32_t> lastChild_;
};

std::unique_ptr<XMLDoc> XMLDoc::fromNode(const pugi::xml_node& node) {
    std::unique_ptr<XMLDoc> doc(new XMLDoc);
    XMLDocBuilder(*doc, true).copy(node);
    return doc;
}

std::unique_ptr<XMLDoc> XMLDoc::viewOf(const pugi::xml_node& node) {
    std::unique_ptr<XMLDoc> doc(new XMLDoc);
    XMLDocBuilder(*doc, false).copy(node);
    return doc;
}

std::unique_ptr<XMLDoc> XMLDoc::parse(std::string_view text, std::string* error) {
    if (!std::memchr(text.data(), 0, text.size())) {
        std::unique_ptr<XMLDoc> doc(new XMLDoc);
        doc->buffer_ = std::make_unique_for_overwrite<char[]>(text.size() + 1 + PADDING);
        std::memcpy(doc->buffer_.get(), text.data(), text.size());
        std::memset(doc->buffer_.get() + text.size(), 0, 1 + PADDING);
        if (readInPlace(*doc, text.size())) return doc;
    }
    // What this reader does not take pugixml decides, with its own reasons.
    pugi::xml_document tree;
    const pugi::xml_parse_result result =
        tree.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        if (error) *error = result.description();
        return nullptr;
    }
    std::unique_ptr<XMLDoc> doc = fromNode(tree);
    doc->byPugixml_ = true;
    return doc;
}

XMLSource::XMLSource(const pugi::xml_node& node) {
    if (!node) return;
    copy_ = XMLDoc::viewOf(node);  // the tree outlives the call this source is made for
    element_ = node.type() == pugi::node_document ? copy_->document() : copy_->root();
}

XMLSource::~XMLSource() = default;

}  // namespace project_designer::utils
