#include "demo/backend/StockPictures.h"

#include <cairo.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/display/CairoGuards.h"

namespace demo::backend {

namespace {

constexpr std::string_view kPictureAddress = "{origin}/quenlowPHP/images/";

// An address of the data file that names a picture of ours by number.
void collectAddress(const std::string& text, std::set<long long>& ids) {
    if (text.rfind(kPictureAddress, 0) != 0) return;
    std::string name = text.substr(kPictureAddress.size());
    auto dot = name.find(".png");
    if (dot == std::string::npos || dot == 0 || dot + 4 != name.size()) return;
    if (name.find_first_not_of("0123456789") != dot) return;
    ids.insert(std::stoll(name.substr(0, dot)));
}

void collectIds(const nlohmann::json& node, std::set<long long>& ids) {
    if (node.is_string()) {
        collectAddress(node.get<std::string>(), ids);
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node) collectIds(item, ids);
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            bool isId = key.size() >= 8 && key.compare(key.size() - 8, 8, "image_id") == 0;
            if (isId && value.is_number_integer() && value.get<long long>() > 0) ids.insert(value.get<long long>());
            collectIds(value, ids);
        }
    }
}

void drawPicture(long long id, const std::filesystem::path& file) {
    platform::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 300));
    platform::CairoContextPtr cr(cairo_create(surface.get()));
    // A hue per id, so neighbouring pictures differ.
    double r = 0.35 + 0.5 * ((id * 37) % 100) / 100.0;
    double g = 0.35 + 0.5 * ((id * 61) % 100) / 100.0;
    double b = 0.35 + 0.5 * ((id * 83) % 100) / 100.0;
    cairo_set_source_rgb(cr.get(), r, g, b);
    cairo_paint(cr.get());
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_set_line_width(cr.get(), 8);
    cairo_rectangle(cr.get(), 20, 20, 360, 260);
    cairo_stroke(cr.get());
    cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr.get(), 72);
    std::string text = std::to_string(id);
    cairo_text_extents_t extents;
    cairo_text_extents(cr.get(), text.c_str(), &extents);
    cairo_move_to(cr.get(), 200 - extents.width / 2 - extents.x_bearing, 150 - extents.height / 2 - extents.y_bearing);
    cairo_show_text(cr.get(), text.c_str());
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    if (cairo_surface_write_to_png(surface.get(), tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write the picture " + file.string());
    }
    std::filesystem::rename(tmp, file);
}

}  // namespace

void makeStockPictures(const nlohmann::json& stock, const std::filesystem::path& folder) {
    std::set<long long> ids;
    collectIds(stock, ids);
    std::filesystem::create_directories(folder);
    for (long long id : ids) {
        std::filesystem::path file = folder / (std::to_string(id) + ".png");
        if (!std::filesystem::exists(file)) drawPicture(id, file);
    }
}

}  // namespace demo::backend
