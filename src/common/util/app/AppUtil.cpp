/*
 * Parses the application descriptor on first need and looks up element text by path. One shared
 * state holds the replacement text, the parsed document and a flag for the load attempt.
 * getDescriptorSection gets the document through descriptor(), then walks down one element per
 * path step; setDescriptor resets the state so that the next lookup loads again.
 */
#include "common/util/app/AppUtil.h"

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"

namespace common::util::app {

namespace {

struct State {
    std::optional<std::string> override;
    std::shared_ptr<pugi::xml_document> doc;
    // Records that a load was attempted, not that it succeeded; doc stays null after a failure.
    bool loaded = false;
};

State& state() {
    static State s;
    return s;
}

std::string_view prefixOf(std::string_view name) {
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string_view localNameOf(std::string_view name) {
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The namespace URI of an element, from the xmlns declarations in scope.
std::string namespaceOf(pugi::xml_node node) {
    // For an element named a:item this looks for xmlns:a, for plain item just xmlns. The nearest
    // declaration wins, going from the element up to the root.
    std::string_view prefix = prefixOf(node.name());
    std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attr.c_str())) return a.value();
    return "";
}

const pugi::xml_document* descriptor() {
    State& s = state();
    if (!s.loaded) {
        // Set before the attempt, so a missing or malformed descriptor is tried and logged once,
        // not on every lookup.
        s.loaded = true;
        std::optional<std::string> text = s.override;
        if (!text) {
            auto path = io::FileUtil::urlToNativePath(AppUtil::DESCRIPTOR_URL);
            if (path) text = io::FileUtil::readUTFBytes(*path, std::nullopt);
        }
        if (text) {
            auto doc = std::make_shared<pugi::xml_document>();
            if (doc->load_string(text->c_str())) s.doc = doc;
            else logging::Log::w("The application descriptor is not well-formed XML", "AppUtil");
        }
    }
    return s.doc.get();
}

}  // namespace

void AppUtil::setDescriptor(std::optional<std::string> xml) {
    State& s = state();
    s.override = std::move(xml);
    // Parsing waits for the next lookup, so malformed replacement text is logged then, not here.
    s.doc.reset();
    s.loaded = false;
}

std::string AppUtil::getDescriptorSection(std::string_view path) {
    const pugi::xml_document* doc = descriptor();
    if (!doc) return "";
    pugi::xml_node node = doc->document_element();
    if (!node) return "";
    const std::string ns = namespaceOf(node);
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        // An empty path or a trailing slash produces an empty step, which matches no ordinary
        // element name and so ends in "".
        std::string_view step = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        pugi::xml_node next;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            // The first match in document order is final: for a/b, if the first a has no b, a
            // second a is not tried.
            if (localNameOf(child.name()) == step && namespaceOf(child) == ns) {
                next = child;
                break;
            }
        }
        if (!next) return "";
        node = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // pugixml reads the element's first text or CDATA child here, not the text of nested elements.
    return node.text().get();
}

}  // namespace common::util::app
