#include "demo/backend/DesignTemplates.h"

#include <cairo.h>

#include <fstream>
#include <stdexcept>

#include "demo/backend/RemoteFault.h"
#include "demo/backend/StockRows.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

namespace demo::backend {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json withOrigin(const json& node, const std::string& origin) {
    if (node.is_string()) {
        std::string text = node.get<std::string>();
        auto at = text.find("{origin}");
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
    if (it == byProduct.end())
        return {{"designTemplates", json::array()}, {"designTemplatesCategoryLks", json::array()}};
    return withOrigin(*it, origin);
}

void writeThumbnail(const std::string& id, int width, int height, const fs::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.95, 0.92, 0.85);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.6, 0.2, 0.3);
    cairo_set_line_width(cr, width / 40.0);
    cairo_rectangle(cr, width * 0.08, height * 0.08, width * 0.84, height * 0.84);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, width / 10.0);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, id.c_str(), &extents);
    cairo_move_to(cr, (width - extents.width) / 2 - extents.x_bearing,
                  (height - extents.height) / 2 - extents.y_bearing);
    cairo_show_text(cr, id.c_str());
    cairo_destroy(cr);
    platform::BitmapData bitmap(surface, false);
    fs::path tmp = file;
    tmp += ".tmp";
    if (!platform::ImageCodec::writeJPEG(bitmap, tmp.string()))
        throw std::runtime_error("cannot write " + file.string());
    fs::rename(tmp, file);
}

// One photo frame per page; a template of several pages ("spreads" in its
// record, as a card's sides) has a spread group per page.
void writeSvg(const json& entry, const fs::path& file) {
    int width = entry.value("width", 100);
    int height = entry.value("height", 100);
    const int spreads = entry.value("spreads", 1);
    std::ofstream out(file, std::ios::trunc);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\">";
    for (int spread = 1; spread <= spreads; ++spread) {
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
    router.add("GET", "/{userGroupId}/design_template/categories/{maincatCode}/{languageId}",
               [config, templates, &origin](const RestCall& call) {
                   checkUserGroup(platform::Value(call.values[0]), config);
                   const json categories = templates.value("categories", json::object());
                   auto it = categories.find(call.values[1]);
                   return it == categories.end() ? json::array() : withOrigin(*it, origin);
               });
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

void makeDesignTemplateFiles(const json& stock, const fs::path& folder) {
    const json byProduct = stock.value("designTemplates", json::object()).value("byProduct", json::object());
    const std::pair<const char*, int> sizes[] = {{"small", 200}, {"medium", 400}, {"large", 800}};
    for (const auto& [size, width] : sizes) fs::create_directories(folder / size);
    for (const auto& [product, record] : byProduct.items()) {
        for (const json& entry : record.value("designTemplates", json::array())) {
            const std::string svg = fileNameOf(entry.value("url", std::string()));
            if (svg.empty() || svg.find("..") != std::string::npos) continue;
            const std::string stem = svg.substr(0, svg.rfind('.'));
            if (!fs::exists(folder / svg)) writeSvg(entry, folder / svg);
            const double aspect = double(entry.value("height", 1)) / std::max(1, entry.value("width", 1));
            for (const auto& [size, width] : sizes) {
                const fs::path file = folder / size / (stem + ".jpg");
                if (!fs::exists(file)) writeThumbnail(stem, width, std::max(1, int(width * aspect)), file);
            }
        }
    }
}

}  // namespace demo::backend
