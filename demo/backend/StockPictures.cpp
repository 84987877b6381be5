#include "demo/backend/StockPictures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "demo/backend/CairoShapes.h"
#include "platform/display/CairoGuards.h"

namespace demo::backend {

namespace {

constexpr std::string_view kPictureAddress = "{origin}/quenlowPHP/images/";

// The id of an address of the data file that names a picture of ours, or 0.
long long idOfAddress(const std::string& text) {
    if (text.rfind(kPictureAddress, 0) != 0) return 0;
    std::string name = text.substr(kPictureAddress.size());
    auto dot = name.find(".png");
    if (dot == std::string::npos || dot == 0 || dot + 4 != name.size()) return 0;
    if (name.find_first_not_of("0123456789") != dot) return 0;
    return std::stoll(name.substr(0, dot));
}

void collectIds(const nlohmann::json& node, std::set<long long>& ids) {
    if (node.is_string()) {
        if (long long id = idOfAddress(node.get<std::string>())) ids.insert(id);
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

// What a picture shows: its number on a coloured card, or, for the pictures
// a customer looks at first, what they stand for.
struct Subject {
    enum class Kind { Number, Wordmark, SplashWordmark, TransferIcon, Caption, Banner };
    Kind kind = Kind::Number;
    std::string text;
};

// The member at a path of object keys, or null.
const nlohmann::json* at(const nlohmann::json& node, std::initializer_list<const char*> path) {
    const nlohmann::json* here = &node;
    for (const char* key : path) {
        if (!here->is_object() || !here->contains(key)) return nullptr;
        here = &here->at(key);
    }
    return here;
}

std::vector<nlohmann::json> rowsOf(const nlohmann::json& stock, const char* method) {
    const nlohmann::json* data = at(stock, {"methods", method, "data"});
    if (!data || !data->is_array()) return {};
    return std::vector<nlohmann::json>(data->begin(), data->end());
}

// The retailer's name in a language of the texts ("appTitle"), else its business name.
std::string retailerName(const nlohmann::json& stock, long long language) {
    const std::string key = language == 0 ? "-1" : std::to_string(language);
    if (const nlohmann::json* values = at(stock, {"methods", "getTranslation", "data", key.c_str(), "data", "values"});
        values && values->is_array())
        for (const auto& pair : *values)
            if (pair.is_array() && pair.size() == 2 && pair[0] == "appTitle" && pair[1].is_string()) return pair[1];
    const nlohmann::json* business = at(stock, {"methods", "getStoreInfo", "data", "business"});
    return business && business->is_string() ? business->get<std::string>() : "";
}

// Every book cover of the data (a "CoverVO" anywhere in it) with a picture:
// its picture is a card with the cover's name.
void collectCovers(const nlohmann::json& node, std::map<long long, Subject>& subjects) {
    if (node.is_array()) {
        for (const nlohmann::json& item : node) collectCovers(item, subjects);
        return;
    }
    if (!node.is_object()) return;
    const std::string alias = node.value("$alias", "");
    const nlohmann::json* id = at(node, {"image", "image_id"});
    if (alias.size() >= 7 && alias.compare(alias.size() - 7, 7, "CoverVO") == 0 && id && id->is_number_integer())
        subjects[id->get<long long>()] = {Subject::Kind::Caption, node.value("description", "")};
    for (const auto& [key, value] : node.items()) collectCovers(value, subjects);
}

std::map<long long, Subject> subjectsOf(const nlohmann::json& stock) {
    std::map<long long, Subject> subjects;
    for (const auto& asset : rowsOf(stock, "getScreenTemplateAssets")) {
        long long id = idOfAddress(asset.value("url", ""));
        if (!id) continue;
        const std::string name = asset.value("name", "");
        const long long language = asset.value("language_id", 0LL);
        if (name == "LOGO_SPLASH") subjects[id] = {Subject::Kind::SplashWordmark, retailerName(stock, language)};
        else if (name.rfind("LOGO_", 0) == 0) subjects[id] = {Subject::Kind::Wordmark, retailerName(stock, language)};
        else if (name == "BRISOLAAIR_TRANSFER_ICON") subjects[id] = {Subject::Kind::TransferIcon, ""};
        else if (name.rfind("HOME_SLIDESHOW_", 0) == 0) subjects[id] = {Subject::Kind::Banner, retailerName(stock, language)};
    }
    for (const auto& maincat : rowsOf(stock, "getMaincats"))
        if (maincat.value("image_id", 0LL) > 0) subjects[maincat.value("image_id", 0LL)] = {Subject::Kind::Caption, maincat.value("description", "")};
    collectCovers(stock, subjects);
    return subjects;
}

struct Rgb {
    double r, g, b;
};

// A hue of its own for each id, never grey.
Rgb colourOf(long long id) {
    const double hue = std::fmod(static_cast<double>(id) * 0.61803398875, 1.0) * 6;
    const double x = 1 - std::fabs(std::fmod(hue, 2) - 1);
    Rgb c{};
    switch (static_cast<int>(hue)) {
        case 0: c = {1, x, 0}; break;
        case 1: c = {x, 1, 0}; break;
        case 2: c = {0, 1, x}; break;
        case 3: c = {0, x, 1}; break;
        case 4: c = {x, 0, 1}; break;
        default: c = {1, 0, x}; break;
    }
    // Soft, as a studio's photo card would be.
    return {0.3 + 0.45 * c.r, 0.3 + 0.45 * c.g, 0.3 + 0.45 * c.b};
}

void setSourceGreen(cairo_t* cr) { cairo_set_source_rgb(cr, 0x10 / 255.0, 0x98 / 255.0, 0x6a / 255.0); }

// `text` centred on (cx, cy) at the largest size up to `size` that fits `maxWidth`.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_text_extents_t e;
    for (;; size *= 0.92) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &e);
        if (e.width <= maxWidth || size < 8) break;
    }
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
}

// The studio's mark: a green tile with a white lens ring.
void mark(cairo_t* cr, double x, double y, double size) {
    setSourceGreen(cr);
    roundedRect(cr, x, y, size, size, size * 0.22);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, size * 0.09);
    cairo_arc(cr, x + size / 2, y + size / 2, size * 0.29, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, x + size / 2, y + size / 2, size * 0.11, 0, 2 * M_PI);
    cairo_fill(cr);
}

void drawWordmark(cairo_t* cr, int w, int h, const std::string& name) {
    const double size = h * 0.8;
    mark(cr, h * 0.1, h * 0.1, size);
    setSourceGreen(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double fontSize = h * 0.42;
    cairo_text_extents_t e;
    const double left = h * 1.1;
    for (;; fontSize *= 0.92) {
        cairo_set_font_size(cr, fontSize);
        cairo_text_extents(cr, name.c_str(), &e);
        if (e.width <= w - left - h * 0.1 || fontSize < 8) break;
    }
    cairo_move_to(cr, left - e.x_bearing, h / 2.0 - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, name.c_str());
}

// A phone sending a picture to a kiosk's screen.
void drawTransferIcon(cairo_t* cr, int s) {
    setSourceGreen(cr);
    cairo_set_line_width(cr, s * 0.06);
    roundedRect(cr, s * 0.08, s * 0.22, s * 0.26, s * 0.5, s * 0.05);
    cairo_stroke(cr);
    cairo_rectangle(cr, s * 0.56, s * 0.18, s * 0.36, s * 0.3);
    cairo_stroke(cr);
    cairo_move_to(cr, s * 0.74, s * 0.48);
    cairo_line_to(cr, s * 0.74, s * 0.72);
    cairo_move_to(cr, s * 0.6, s * 0.72);
    cairo_line_to(cr, s * 0.88, s * 0.72);
    cairo_stroke(cr);
    cairo_move_to(cr, s * 0.38, s * 0.47);
    cairo_line_to(cr, s * 0.52, s * 0.33);
    cairo_stroke(cr);
    cairo_move_to(cr, s * 0.43, s * 0.31);
    cairo_line_to(cr, s * 0.53, s * 0.32);
    cairo_line_to(cr, s * 0.52, s * 0.42);
    cairo_stroke(cr);
}

void drawCard(cairo_t* cr, int w, int h, long long id, const std::string& text) {
    Rgb c = colourOf(id);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, h * 0.027);
    cairo_rectangle(cr, w * 0.05, h * 0.067, w * 0.9, h * 0.866);
    cairo_stroke(cr);
    centredText(cr, text, w / 2.0, h / 2.0, h * 0.24, w * 0.8);
}

struct Size {
    int width, height;
    cairo_format_t format;
};

Size sizeOf(Subject::Kind kind) {
    switch (kind) {
        case Subject::Kind::Wordmark: return {640, 128, CAIRO_FORMAT_ARGB32};
        case Subject::Kind::SplashWordmark: return {1280, 256, CAIRO_FORMAT_ARGB32};
        case Subject::Kind::TransferIcon: return {128, 128, CAIRO_FORMAT_ARGB32};
        case Subject::Kind::Banner: return {1024, 512, CAIRO_FORMAT_RGB24};
        default: return {400, 300, CAIRO_FORMAT_RGB24};
    }
}

void drawPicture(long long id, const Subject& subject, const std::filesystem::path& file) {
    const Size size = sizeOf(subject.kind);
    platform::CairoSurfacePtr surface(cairo_image_surface_create(size.format, size.width, size.height));
    platform::CairoContextPtr cr(cairo_create(surface.get()));
    switch (subject.kind) {
        case Subject::Kind::Wordmark:
        case Subject::Kind::SplashWordmark: drawWordmark(cr.get(), size.width, size.height, subject.text); break;
        case Subject::Kind::TransferIcon: drawTransferIcon(cr.get(), size.width); break;
        case Subject::Kind::Caption:
        case Subject::Kind::Banner: drawCard(cr.get(), size.width, size.height, id, subject.text); break;
        case Subject::Kind::Number: drawCard(cr.get(), size.width, size.height, id, std::to_string(id)); break;
    }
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
    const auto subjects = subjectsOf(stock);
    std::filesystem::create_directories(folder);
    for (long long id : ids) {
        std::filesystem::path file = folder / (std::to_string(id) + ".png");
        if (std::filesystem::exists(file)) continue;
        auto found = subjects.find(id);
        drawPicture(id, found == subjects.end() ? Subject{} : found->second, file);
    }
}

}  // namespace demo::backend
