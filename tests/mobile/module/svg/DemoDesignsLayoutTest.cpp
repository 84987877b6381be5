// The demo backend's designs lay out what a customer sees and fills side by
// side: on each spread, no text, photo frame or clip-art picture is drawn over
// another (a text only over its own box), and every text lies on the page, as
// librsvg draws them.
#include <gtest/gtest.h>

#include <librsvg/rsvg.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mobile/module/svg/SVGParser.h"

namespace mobile::module::svg {
namespace {

namespace fs = std::filesystem;

const fs::path DESIGNS = fs::path(BRISOLA_SOURCE_DIR) / "demo/data/templates";

double numberOf(xmlNode* n, const char* name) {
    xmlChar* value = xmlGetProp(n, BAD_CAST name);
    const double number = value ? std::atof(reinterpret_cast<const char*>(value)) : 0;
    if (value) xmlFree(value);
    return number;
}

// What a demo design shows on one spread: its texts (each with the box it is
// written in, where one is given), its photos and its clip art, as librsvg
// lays them out; the backgrounds lie under everything.
struct Shown {
    std::string what;
    RsvgRectangle box;
};

bool overlap(const RsvgRectangle& a, const RsvgRectangle& b) {
    const double tolerance = 0.25;
    return a.x + a.width > b.x + tolerance && b.x + b.width > a.x + tolerance && a.y + a.height > b.y + tolerance &&
           b.y + b.height > a.y + tolerance;
}

std::string describe(const RsvgRectangle& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ") to (" << r.x + r.width << ", " << r.y + r.height << ")";
    return out.str();
}

std::string textOf(xmlNode* n) {
    xmlChar* content = xmlNodeGetContent(n);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    if (content) xmlFree(content);
    return text;
}

// The box of a rectangle or picture turned by "rotate(a cx cy)": the bounds
// of its turned corners (librsvg's box of a turned element is wider).
std::optional<RsvgRectangle> turnedBox(xmlNode* n) {
    xmlChar* transform = xmlGetProp(n, BAD_CAST "transform");
    if (!transform) return std::nullopt;
    double angle = 0, cx = 0, cy = 0;
    const int read = std::sscanf(reinterpret_cast<const char*>(transform), "rotate(%lf %lf %lf)", &angle, &cx, &cy);
    xmlFree(transform);
    if (read != 3) return std::nullopt;
    const double x = numberOf(n, "x"), y = numberOf(n, "y"), w = numberOf(n, "width"), h = numberOf(n, "height");
    const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (auto [px, py] : {std::pair{x, y}, std::pair{x + w, y}, std::pair{x, y + h}, std::pair{x + w, y + h}}) {
        const double tx = cx + (px - cx) * c - (py - cy) * s, ty = cy + (px - cx) * s + (py - cy) * c;
        left = std::min(left, tx), right = std::max(right, tx), top = std::min(top, ty), bottom = std::max(bottom, ty);
    }
    return RsvgRectangle{left, top, right - left, bottom - top};
}

// Gives every text, photo, clip art and text box below `node` an id of its
// own (the copy's, for librsvg), and notes what it is.
void name(xmlNode* node, std::vector<std::pair<std::string, std::string>>& ids, int& next,
          std::map<std::string, RsvgRectangle>& turned) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        const std::string tag = reinterpret_cast<const char*>(n->name);
        if (tag == "text" || tag == "rect" || tag == "image") {
            xmlChar* own = xmlGetProp(n, BAD_CAST "id");
            std::string id = own ? reinterpret_cast<const char*>(own) : "";
            if (own) xmlFree(own);
            if (id.rfind(SVGParser::PREFIX_BACKGROUND, 0) == 0) continue;
            if (id.empty()) {
                id = "shown-" + std::to_string(++next);
                xmlSetProp(n, BAD_CAST "id", BAD_CAST id.c_str());
            }
            const std::string what = tag == "text"   ? "the text \"" + textOf(n) + "\""
                                     : tag == "image" ? "the clip art " + id
                                     : id.rfind("shown-", 0) == 0 ? "a text's box"
                                                                  : "the photo " + id;
            ids.emplace_back(id, what);
            if (auto box = tag == "text" ? std::nullopt : turnedBox(n)) turned[id] = *box;
            if (tag == "text") continue;
        }
        name(n->children, ids, next, turned);
    }
}

// Every demo design lays out its texts, photos and clip art side by side:
// nothing a customer sees or fills is drawn over another, and every text lies
// on the page.
TEST(DemoDesigns, NoTextPhotoOrClipArtOfADesignLiesOverAnother) {
    int designs = 0;
    for (const auto& entry : fs::directory_iterator(DESIGNS)) {
        if (entry.path().extension() != ".svg" || fs::file_size(entry.path()) == 0) continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), file.c_str(), nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!doc) continue;  // the broken design, which the application refuses
        ++designs;
        xmlNode* root = xmlDocGetRootElement(doc);
        const double width = numberOf(root, "width"), height = numberOf(root, "height");
        // One list per spread (the whole page when it has none).
        std::vector<std::vector<std::pair<std::string, std::string>>> spreads;
        int next = 0;
        std::map<std::string, RsvgRectangle> turned;
        for (xmlNode* n = root->children; n; n = n->next) {
            xmlChar* id = n->type == XML_ELEMENT_NODE ? xmlGetProp(n, BAD_CAST "id") : nullptr;
            const bool spread = id && std::string(reinterpret_cast<const char*>(id)).rfind("spread", 0) == 0;
            if (id) xmlFree(id);
            if (spread) name(n->children, spreads.emplace_back(), next, turned);
        }
        if (spreads.empty()) name(root->children, spreads.emplace_back(), next, turned);
        xmlChar* copied = nullptr;
        int size = 0;
        xmlDocDumpMemory(doc, &copied, &size);
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_data(copied, static_cast<gsize>(size), &error);
        xmlFree(copied);
        xmlFreeDoc(doc);
        ASSERT_TRUE(handle) << (error ? error->message : "");
        const RsvgRectangle viewport{0, 0, width, height};
        for (size_t s = 0; s < spreads.size(); ++s) {
            std::vector<Shown> shown;
            for (const auto& [id, what] : spreads[s]) {
                RsvgRectangle ink, logical;
                ASSERT_TRUE(rsvg_handle_get_geometry_for_layer(handle, ("#" + id).c_str(), &viewport, &ink, &logical, &error))
                    << id << ": " << (error ? error->message : "");
                if (turned.count(id)) logical = turned[id];
                if (logical.width <= 0 || logical.height <= 0) continue;
                shown.push_back({what, logical});
                if (what.rfind("the text", 0) == 0) {
                    EXPECT_TRUE(logical.x >= -0.25 && logical.y >= -0.25 && logical.x + logical.width <= width + 0.25 &&
                                logical.y + logical.height <= height + 0.25)
                        << "spread " << s + 1 << ": " << what << " at " << describe(logical) << " runs off the page";
                }
            }
            for (size_t a = 0; a < shown.size(); ++a)
                for (size_t b = a + 1; b < shown.size(); ++b) {
                    // A text is written in its own box.
                    const bool ownBox = (shown[a].what == "a text's box") != (shown[b].what == "a text's box") &&
                                        a + 1 == b && shown[b].what.rfind("the text", 0) == 0;
                    if (ownBox) continue;
                    EXPECT_FALSE(overlap(shown[a].box, shown[b].box))
                        << "spread " << s + 1 << ": " << shown[a].what << " at " << describe(shown[a].box) << " and "
                        << shown[b].what << " at " << describe(shown[b].box) << " lie over each other";
                }
        }
        g_object_unref(handle);
    }
    EXPECT_GE(designs, 6);
}

}  // namespace
}  // namespace mobile::module::svg
