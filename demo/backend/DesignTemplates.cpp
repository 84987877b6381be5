/*
 * Answers the REST questions about design templates and puts the files they point to on disk.
 * makeDesignTemplateFiles walks the stock record and, for each template file name, places the SVG,
 * then the pictures it references, then its thumbnails; the order matters because the later steps
 * read what the earlier ones wrote. designTemplateFile later maps a request to one of those files
 * or to a font, and accepts just the query strings that designTemplateQueries gathers from stock.
 * The REST handlers touch no files: they look up their copy of the record and fill in the origin
 * as they answer.
 */
#include "demo/backend/DesignTemplates.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <regex>
#include <stdexcept>

#include "demo/backend/DesignAssets.h"
#include "demo/backend/RemoteFault.h"
#include "demo/backend/StockRows.h"
#include "platform/display/BitmapData.h"
#include "platform/display/CairoGuards.h"
#include "platform/display/ImageCodec.h"

namespace demo::backend {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Works down through arrays and objects and returns a changed copy, leaving the stock's own text
// with its mark for the next answer. Object keys stay as they are, and in one string the first
// mark alone is replaced.
json withOrigin(const json& node, const std::string& origin) {
    if (node.is_string()) {
        std::string text = node.get<std::string>();
        auto at = text.find("{origin}");
        // 8 is the length of "{origin}".
        return at == std::string::npos ? node : json(text.replace(at, 8, origin));
    }
    if (!node.is_structured()) return node;
    json copy = node;
    for (auto& item : copy) item = withOrigin(item, origin);
    return copy;
}

json productTemplates(const json& templates, const std::string& productId, const std::string& origin) {
    const json byProduct = templates.value("byProduct", json::object());
    auto it = byProduct.find(productId);
    // A product without a record still gets both keys, each with an empty list, so the answer has
    // the same shape either way. The nested braces make a JSON object, because each pair starts
    // with a string.
    if (it == byProduct.end())
        return {{"designTemplates", json::array()}, {"designTemplatesCategoryLks", json::array()}};
    return withOrigin(*it, origin);
}

// A card with the template's id: the thumbnail of one librsvg cannot draw.
void drawPlaceholder(cairo_t* cr, const std::string& id, int width, int height) {
    cairo_set_source_rgb(cr, 0.95, 0.92, 0.85);
    // Covers the whole surface, including anything a failed librsvg drawing left on it.
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.6, 0.2, 0.3);
    cairo_set_line_width(cr, width / 40.0);
    cairo_rectangle(cr, width * 0.08, height * 0.08, width * 0.84, height * 0.84);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, width / 10.0);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, id.c_str(), &extents);
    // The bearings are taken off because the ink of a text need not start at its origin. For a 200
    // wide card, a text 80 wide with an x bearing of 2 starts at (200 - 80) / 2 - 2 = 58.
    cairo_move_to(cr, (width - extents.width) / 2 - extents.x_bearing,
                  (height - extents.height) / 2 - extents.y_bearing);
    cairo_show_text(cr, id.c_str());
}

// librsvg's drawing of the SVG (of its first spread, when it has spreads) on
// white, fitted to the picture; false when librsvg cannot read or draw it.
bool drawWithLibrsvg(cairo_t* cr, const fs::path& svg, int width, int height) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // A missing or empty file ends here, with the ground already white; writeThumbnail then paints
    // the placeholder over it.
    if (!fs::exists(svg) || fs::file_size(svg) == 0) return false;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return false;
    }
    // A template of spreads shows its first, the front of a card.
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    // The id must match the groups that writeSvg writes. Without such a group the whole document
    // is drawn, which is the case for its single-page frames.
    const bool spreads = rsvg_handle_has_sub(handle, "#spread1");
    const bool ok = spreads ? rsvg_handle_render_layer(handle, cr, "#spread1", &viewport, &error)
                            : rsvg_handle_render_document(handle, cr, &viewport, &error);
    // The error and the handle are plain GLib objects with no guard around them, so both are
    // released here whether the drawing worked or not.
    if (error) g_error_free(error);
    g_object_unref(handle);
    return ok;
}

// Unlike picture in DesignAssets.cpp this does not look for an existing file: the rename replaces
// it, which is how a changed template gets new thumbnails. Callers decide whether a picture is
// due. Until the rename, an older file stays readable under its name.
void writePicture(cairo_surface_t* surface, const fs::path& file, bool jpeg) {
    fs::create_directories(file.parent_path());
    cairo_surface_flush(surface);
    platform::BitmapData bitmap(cairo_surface_reference(surface), !jpeg);
    fs::path tmp = file;
    tmp += ".tmp";
    const bool ok = jpeg ? platform::ImageCodec::writeJPEG(bitmap, tmp.string())
                         : platform::ImageCodec::writePNG(bitmap, tmp.string());
    if (!ok) throw std::runtime_error("cannot write " + file.string());
    fs::rename(tmp, file);
}

void writeThumbnail(const std::string& id, const fs::path& svg, int width, int height, const fs::path& file) {
    platform::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    platform::CairoContextPtr cr(cairo_create(surface.get()));
    // Drawing on white first matters here, as the result is saved as a JPEG, which has no alpha.
    if (!drawWithLibrsvg(cr.get(), svg, width, height)) drawPlaceholder(cr.get(), id, width, height);
    writePicture(surface.get(), file, true);
}

// A template's background picture: a soft gradient in colours of its name,
// with a few shapes, so each background is told apart on the page.
void writeBackground(const std::string& name, int width, int height, const fs::path& file) {
    platform::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    platform::CairoContextPtr owner(cairo_create(surface.get()));
    cairo_t* cr = owner.get();
    // Lies between 0 and 0.999 and depends on the name alone, so within one run all sizes of a
    // background share their colours. std::hash promises equal results just within a single run.
    const double hue = double(std::hash<std::string>{}(name) % 1000) / 1000.0;
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(ground, 0, 0.98, 0.55 + 0.35 * hue, 0.45 + 0.4 * hue);
    cairo_pattern_add_color_stop_rgb(ground, 1, 0.98, 0.93, 0.85);
    cairo_set_source(cr, ground);
    cairo_paint(cr);
    cairo_pattern_destroy(ground);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    for (int i = 0; i < 7; ++i) {
        // i * 3 % 7 gives 0, 3, 6, 2, 5, 1, 4, so the seven circles move evenly to the right while
        // each takes a height of its own.
        const double x = width * (0.1 + 0.13 * i), y = height * (0.15 + 0.1 * ((i * 3) % 7));
        cairo_arc(cr, x, y, std::min(width, height) * (0.04 + 0.015 * (i % 3)), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    writePicture(surface.get(), file, false);
}

// Binary mode keeps the bytes as they are, which the comparison of two SVG files needs. A file
// that cannot be opened reads as an empty text.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The pictures an SVG references by a relative address inside its folder.
std::set<std::string> pictureReferences(const std::string& svg) {
    // Also finds xlink:href, since the pattern may start in the middle of a name; values in single
    // quotes are not matched.
    static const std::regex href(R"(href\s*=\s*"([^"]+)\")");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), href); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        // The names become paths below the templates folder, so absolute ones and those with ".."
        // are passed over. "#" marks a reference inside the SVG, and ":" rules out addresses with
        // a scheme such as "data:". "clipart/sun.png" is kept.
        if (name.empty() || name[0] == '/' || name[0] == '#' || name.find("..") != std::string::npos ||
            name.find(':') != std::string::npos)
            continue;
        names.insert(name);
    }
    return names;
}

// The whole text has to match and a slash is not among the characters, so "Raleway-Bold.ttf"
// passes and "medium/a.ttf" does not.
bool fontName(const std::string& name) {
    static const std::regex font(R"([A-Za-z0-9_-]+\.ttf)");
    return std::regex_match(name, font);
}

// A plain frame of the template's size: the SVG of a template the retailer
// has no drawing for. One photo frame per page; a template of several pages
// ("spreads" in its record, as a card's sides) has a spread group per page.
void writeSvg(const json& entry, const fs::path& file) {
    int width = entry.value("width", 100);
    int height = entry.value("height", 100);
    const int spreads = entry.value("spreads", 1);
    std::ofstream out(file, std::ios::trunc);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\">";
    for (int spread = 1; spread <= spreads; ++spread) {
        // The groups appear just for several pages, and "spread1" is the id drawWithLibrsvg looks
        // for. The frame leaves 8 percent free on each side: at width 100 it starts at 8 and is 84
        // wide.
        if (spreads > 1) out << "<g id=\"spread" << spread << "\">";
        out << "<rect x=\"" << width * 0.08 << "\" y=\"" << height * 0.08 << "\" width=\"" << width * 0.84
            << "\" height=\"" << height * 0.84 << "\" fill=\"none\" stroke=\"#993344\" stroke-width=\"2\"/>";
        if (spreads > 1) out << "</g>";
    }
    out << "</svg>\n";
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The template's file name: the last segment of its address, without a query.
std::string fileNameOf(const std::string& url) {
    std::string path = url.substr(0, url.find('?'));
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

void addDesignTemplateCalls(RestRouter& router, const RetailerConfig& config, const json& stock,
                            const std::string& origin) {
    const json templates = stock.value("designTemplates", json::object());
    // The handlers hold copies of config and templates but a reference to origin, so that string
    // must outlive the router's use of them.
    router.add("GET", "/{userGroupId}/design_template/categories/{maincatCode}/{languageId}",
               [config, templates, &origin](const RestCall& call) {
                   checkUserGroup(platform::Value(call.values[0]), config);
                   const json categories = templates.value("categories", json::object());
                   auto it = categories.find(call.values[1]);
                   return it == categories.end() ? json::array() : withOrigin(*it, origin);
               });
    // Serves both product routes. It reads the user group and the product id, which come first in
    // each, so width, height, padding and language do not change the answer.
    auto byProduct = [config, templates, &origin](const RestCall& call) {
        checkUserGroup(platform::Value(call.values[0]), config);
        return productTemplates(templates, call.values[1], origin);
    };
    router.add("GET", "/{userGroupId}/design_template/by_product/{productId}/{languageId}", byProduct);
    router.add("GET",
               "/{userGroupId}/design_template/by_product/{productId}/size/{width}/{height}/padding/{paddingX}/"
               "{paddingY}/{languageId}",
               byProduct);
}

void makeDesignTemplateFiles(const json& stock, const fs::path& sources, const fs::path& stateFolder) {
    const fs::path folder = stateFolder / "templates";
    const json byProduct = stock.value("designTemplates", json::object()).value("byProduct", json::object());
    const std::pair<const char*, int> sizes[] = {{"small", 200}, {"medium", 400}, {"large", 800}};
    // Also creates the templates folder itself, which the SVG copy and writeSvg below need, as
    // neither makes folders.
    for (const auto& [size, width] : sizes) fs::create_directories(folder / size);
    std::set<std::string> done;
    for (const auto& [product, record] : byProduct.items()) {
        for (const json& entry : record.value("designTemplates", json::array())) {
            const std::string svg = fileNameOf(entry.value("url", std::string()));
            // A file name shared by several entries or products is handled once, with the width
            // and height of the entry met first. The insert comes last in the test, so a refused
            // name is not recorded.
            if (svg.empty() || svg.find("..") != std::string::npos || !done.insert(svg).second) continue;
            const std::string stem = svg.substr(0, svg.rfind('.'));
            const fs::path own = sources / svg, served = folder / svg;
            bool changed = false;
            if (fs::exists(own)) {
                // Compares contents, not times, so an unchanged drawing keeps its thumbnails. An
                // empty drawing counts as one too: it is copied, and its thumbnails become
                // placeholders.
                changed = !fs::exists(served) || readText(own) != readText(served);
                if (changed) fs::copy_file(own, served, fs::copy_options::overwrite_existing);
            } else if (!fs::exists(served)) {
                writeSvg(entry, served);
                changed = true;
            }
            // At least 1, because the width divides below and both give the pixel sizes of the
            // backgrounds.
            const int templateWidth = std::max(1, entry.value("width", 1));
            const int templateHeight = std::max(1, entry.value("height", 1));
            // Each picture at its own address (librsvg draws the thumbnails
            // from those) and in the size folders before its file name, where
            // the designer asks for it: "clipart/medium/sun.png",
            // "medium/city-back.png".
            for (const std::string& picture : pictureReferences(readText(served))) {
                // The folder keeps its slash, so its length is where the name starts:
                // "clipart/sun.png" splits into "clipart/" and "sun.png", and "city-back.png" into
                // "" and itself.
                const auto slash = picture.rfind('/');
                const std::string dir = slash == std::string::npos ? "" : picture.substr(0, slash + 1);
                const std::string name = picture.substr(dir.size());
                const bool clipart = dir == "clipart/";
                const std::pair<std::string, int> variants[] = {{"", 3}, {"small", 2}, {"medium", 4}, {"large", 6}};
                // The empty size is the picture's own address, the others its size folders. For a
                // 100 by 50 template a background gets 300 by 150, 200 by 100, 400 by 200 and 600
                // by 300 pixels.
                for (const auto& [size, scale] : variants) {
                    const fs::path file = folder / dir / size / name;
                    if (fs::exists(file)) continue;
                    if (clipart) {
                        // The design pictures' own clip-art, as their size folders serve it.
                        auto drawn = designAssetFile(stateFolder, "designs/clipart/" +
                                                                      (size.empty() ? std::string("medium") : size) +
                                                                      "/" + name);
                        // A name that is not in the clip-art list has no picture at any size, so
                        // the remaining ones are not tried.
                        if (!drawn) break;
                        fs::create_directories(file.parent_path());
                        fs::copy_file(*drawn, file);
                    } else {
                        writeBackground(name, templateWidth * scale, templateHeight * scale, file);
                    }
                }
            }
            const double aspect = double(templateHeight) / templateWidth;
            for (const auto& [size, width] : sizes) {
                const fs::path file = folder / size / (stem + ".jpg");
                // Drawn again after a change, and also when a single thumbnail is gone. A 300 by
                // 200 template at width 200 gets the height 133; the lower bound of 1 is for very
                // wide ones.
                if (changed || !fs::exists(file))
                    writeThumbnail(stem, served, width, std::max(1, int(width * aspect)), file);
            }
        }
    }
}

std::set<std::string> designTemplateQueries(const json& stock) {
    const json byProduct = stock.value("designTemplates", json::object()).value("byProduct", json::object());
    std::set<std::string> queries;
    for (const auto& [product, record] : byProduct.items())
        for (const json& entry : record.value("designTemplates", json::array())) {
            const std::string url = entry.value("url", std::string());
            // The "?" stays in the text, so designTemplateFile has to be given the query with it.
            // Addresses without a query add nothing.
            if (auto at = url.find('?'); at != std::string::npos) queries.insert(url.substr(at));
        }
    return queries;
}

std::optional<fs::path> designTemplateFile(const fs::path& stateFolder, const fs::path& fontsFolder,
                                           const std::set<std::string>& queries, const std::string& path,
                                           const std::string& query) {
    // The query has to equal a template's exactly. ".." is refused anywhere in the path, even
    // inside a file name.
    if (!queries.count(query) || path.empty() || path[0] == '/' || path.find("..") != std::string::npos ||
        path.find('\\') != std::string::npos)
        return std::nullopt;
    fs::path file = stateFolder / "templates" / path;
    // A font name replaces the templates path altogether; without a fonts folder the path becomes
    // empty and the next line answers with none. Folders are turned down there too, as they are
    // not regular files.
    if (fontName(path)) file = fontsFolder.empty() ? fs::path() : fontsFolder / path;
    if (file.empty() || !fs::is_regular_file(file)) return std::nullopt;
    return file;
}

}  // namespace demo::backend
