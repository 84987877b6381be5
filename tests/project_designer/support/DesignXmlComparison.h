#pragma once

// Reading the same design XML through the one-pass reader (XMLDoc::parse)
// and through pugixml's tree, and telling whether both read the same. The
// fuzz targets and the design tests share these.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "project_designer/utils/XMLDoc.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/BookPageVO.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/CardDataVO.h"

namespace design_xml {

// One line per element, depth first: depth, name, attributes in order and
// the joined text, all bracketed so that no two trees print alike.
inline std::string describe(const project_designer::utils::XMLElement& top) {
    using project_designer::utils::XMLElement;
    std::string out;
    std::vector<std::pair<XMLElement, size_t>> stack{{top, 0}};
    while (!stack.empty()) {
        const auto [e, depth] = stack.back();
        stack.pop_back();
        out += std::to_string(depth) + "<" + std::string(e.name()) + ">";
        for (size_t i = 0; i < e.attributeCount(); ++i)
            out += " [" + std::string(e.attributeName(i)) + "=" + std::string(e.attributeValue(i)) + "]";
        out += " {" + std::string(e.text()) + "}\n";
        std::vector<XMLElement> children;
        for (XMLElement c : e.children()) children.push_back(c);
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back({*c, depth + 1});
    }
    return out;
}

// The same description read straight from pugixml's tree (elements only;
// text and CDATA joined as the design readers always joined them).
inline std::string describe(const pugi::xml_node& top) {
    std::string out;
    std::vector<std::pair<pugi::xml_node, size_t>> stack{{top, 0}};
    while (!stack.empty()) {
        const auto [n, depth] = stack.back();
        stack.pop_back();
        out += std::to_string(depth) + "<" + std::string(n.name()) + ">";
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            out += " [" + std::string(a.name()) + "=" + a.value() + "]";
        out += " {" + project_designer::utils::XMLUtil::textOf(n) + "}\n";
        std::vector<pugi::xml_node> children;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) children.push_back(c);
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back({*c, depth + 1});
    }
    return out;
}

// How the two readers compare on one text: "" when they agree, else what differs.
inline std::string compareTrees(std::string_view text) {
    using project_designer::utils::XMLDoc;
    pugi::xml_document tree;
    const pugi::xml_parse_result parsed =
        tree.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    std::string error;
    const std::unique_ptr<XMLDoc> doc = XMLDoc::parse(text, &error);
    if (static_cast<bool>(parsed) != static_cast<bool>(doc))
        return parsed ? "refused what pugixml reads" : "read what pugixml refuses";
    if (!doc) return error == parsed.description() ? "" : "another error: " + error;
    const std::string mine = describe(doc->document()), theirs = describe(static_cast<pugi::xml_node>(tree));
    return mine == theirs ? "" : "read differently:\n" + mine + "pugixml:\n" + theirs;
}

// The design model read from `root`, written back: the text, or the
// exception the readers promise ("runtime_error: ..." / "invalid_argument: ...").
// `kind` picks the document: 0 a calendar, 1 a card, 2 book pages; with
// `flag` a calendar reads its settings only.
inline std::string readAndWrite(int kind, bool flag, const project_designer::utils::XMLSource& root) {
    using namespace project_designer::views::containers;
    pugi::xml_document out;
    try {
        switch (kind) {
            case 0: {
                CalendarDataVO calendar;
                calendar.restoreFromXML(root, flag);
                if (!calendar.pages().empty()) calendar.getDataXML(out);  // no pages: nothing to write
                break;
            }
            case 1: {
                CardDataVO card;
                card.restoreFromXML(root);
                if (!card.pages().empty()) card.getDataXML(out);
                break;
            }
            default:
                for (const project_designer::utils::XMLElement node : root.element().children()) {
                    if (node.name() != "page") continue;
                    auto page = std::make_shared<BookPageVO>(200, 200);
                    page->fromXML(node);
                    page->toXML(out);
                }
                break;
        }
    } catch (const std::runtime_error& e) {
        return std::string("runtime_error: ") + e.what();
    } catch (const std::invalid_argument& e) {
        return std::string("invalid_argument: ") + e.what();
    }
    return project_designer::utils::XMLUtil::toString(out);
}

// The model read from the one-pass reader's document and from pugixml's
// tree of the same text: "" when both write the same XML back.
inline std::string compareModels(int kind, bool flag, std::string_view text) {
    using project_designer::utils::XMLDoc;
    const auto doc = XMLDoc::parse(text);
    const auto tree = project_designer::utils::XMLUtil::parse(text);
    if (!doc || !tree) return static_cast<bool>(doc) == static_cast<bool>(tree) ? "" : "one reader refused";
    const std::string mine = readAndWrite(kind, flag, doc->root());
    const std::string theirs = readAndWrite(kind, flag, tree->document_element());
    return mine == theirs ? "" : "model differs:\n" + mine + "\npugixml:\n" + theirs;
}

}  // namespace design_xml
