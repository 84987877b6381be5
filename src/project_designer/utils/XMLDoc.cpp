#include "project_designer/utils/XMLDoc.h"

#include <pugixml.hpp>

namespace project_designer::utils {

// Copies a pugixml tree: every name and value goes into one buffer, so the
// copy outlives the tree and reads exactly as the tree did (texts end at a
// NUL as pugixml's values do). Walks without recursion.
class XMLDocBuilder {
public:
    explicit XMLDocBuilder(XMLDoc& doc) : doc_(doc) {}

    void copy(const pugi::xml_node& top) {
        doc_.entries_.push_back({});
        if (top.type() == pugi::node_document) {
            describe(0, top);
            walk(top, 0);
        } else {
            const uint32_t index = add(top);
            doc_.entries_[0].firstChild = index;
            walk(top, index);
        }
        resolve();
    }

private:
    struct Pending {
        pugi::xml_node next;  // the next child to look at
        uint32_t index;
        uint32_t lastChild;
    };

    static pugi::xml_node nextElement(pugi::xml_node node) {
        while (node && node.type() != pugi::node_element) node = node.next_sibling();
        return node;
    }

    void walk(const pugi::xml_node& top, uint32_t topIndex) {
        std::vector<Pending> stack{{nextElement(top.first_child()), topIndex, 0}};
        while (!stack.empty()) {
            Pending& at = stack.back();
            if (!at.next) {
                stack.pop_back();
                continue;
            }
            const pugi::xml_node child = at.next;
            at.next = nextElement(child.next_sibling());
            const uint32_t index = add(child);
            const uint32_t parent = at.index;
            if (at.lastChild)
                doc_.entries_[at.lastChild].nextSibling = index;
            else
                doc_.entries_[parent].firstChild = index;
            at.lastChild = index;
            stack.push_back({nextElement(child.first_child()), index, 0});  // `at` is stale from here
        }
    }

    uint32_t add(const pugi::xml_node& node) {
        const auto index = static_cast<uint32_t>(doc_.entries_.size());
        doc_.entries_.push_back({});
        describe(index, node);
        return index;
    }

    // Offsets into the text are kept in the pointers until resolve().
    const char* keep(std::string_view text) {
        const size_t at = text_.size();
        text_.append(text);
        return reinterpret_cast<const char*>(at);
    }

    void describe(uint32_t index, const pugi::xml_node& node) {
        XMLDoc::Entry entry{};
        const std::string_view name = node.name();
        entry.name = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(keep(name)));
        entry.nameLength = static_cast<uint32_t>(name.size());
        entry.firstAttribute = static_cast<uint32_t>(doc_.attributes_.size());
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view n = a.name(), v = a.value();
            const char* nameAt = keep(n);
            doc_.attributes_.push_back(
                {nameAt, keep(v), static_cast<uint32_t>(n.size()), static_cast<uint32_t>(v.size())});
        }
        const size_t textStart = text_.size();
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text_.append(c.value());
        }
        entry.text = reinterpret_cast<const char*>(textStart);
        entry.textLength = static_cast<uint32_t>(text_.size() - textStart);
        doc_.entries_[index] = entry;
    }

    void resolve() {
        doc_.buffer_ = std::make_unique<char[]>(text_.size() + 1 + XMLDoc::PADDING);
        std::memcpy(doc_.buffer_.get(), text_.data(), text_.size());
        const char* base = doc_.buffer_.get();
        auto at = [base](const char* offset) { return base + reinterpret_cast<uintptr_t>(offset); };
        for (XMLDoc::Entry& e : doc_.entries_) e.text = at(e.text);
        for (XMLDoc::Attribute& a : doc_.attributes_) {
            a.name = at(a.name);
            a.value = at(a.value);
        }
    }

    XMLDoc& doc_;
    std::string text_;
};

std::unique_ptr<XMLDoc> XMLDoc::fromNode(const pugi::xml_node& node) {
    std::unique_ptr<XMLDoc> doc(new XMLDoc);
    XMLDocBuilder(*doc).copy(node);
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
    copy_ = XMLDoc::fromNode(node);
    element_ = node.type() == pugi::node_document ? copy_->document() : copy_->root();
}

XMLSource::~XMLSource() = default;

}  // namespace project_designer::utils
