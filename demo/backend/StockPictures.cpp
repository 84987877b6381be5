/*
 * Finds the picture ids in the stock data, works out what each should show and draws the missing
 * ones as PNG files. makeStockPictures drives it: collectIds walks the whole JSON for ids,
 * subjectsOf builds a map from id to Subject out of particular tables, and drawPicture turns one
 * Subject into one file. The two walks are independent: the set of ids decides which files are
 * made, the map only what they show, so an id without a Subject still gets a default picture.
 * Where several rows name one id, the last assignment in subjectsOf wins, so the order of its
 * steps matters.
 */
#include "demo/backend/StockPictures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "demo/backend/CairoShapes.h"
#include "demo/backend/StockDrawings.h"
#include "platform/display/CairoGuards.h"
#include "platform/io/FileIO.h"

namespace demo::backend {

namespace {

// Compared literally, with the placeholder still in it, so ids are found only in data whose
// "{origin}" has not been replaced yet.
constexpr std::string_view kPictureAddress = "{origin}/quenlowPHP/images/";
// Raised whenever what the pictures show changes.
constexpr const char* kDrawingsVersion = "2";

// The id of an address of the data file that names a picture of ours, or 0.
long long idOfAddress(const std::string& text) {
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    if (text.rfind(kPictureAddress, 0) != 0) return 0;
    std::string name = text.substr(kPictureAddress.size());
    auto dot = name.find(".png");
    // The first ".png" has to end the name: in "12.png" the dot is at 2 and 2 + 4 is the length 6,
    // while "12.png.png" gives 0.
    if (dot == std::string::npos || dot == 0 || dot + 4 != name.size()) return 0;
    // The first character that is not a digit has to be the dot, so signs, spaces and subfolders
    // give 0 and stoll sees digits only.
    if (name.find_first_not_of("0123456789") != dot) return 0;
    return std::stoll(name.substr(0, dot));
}

// Goes through the tree depth first; the set drops ids named more than once and hands them out in
// ascending order.
void collectIds(const nlohmann::json& node, std::set<long long>& ids) {
    if (node.is_string()) {
        if (long long id = idOfAddress(node.get<std::string>())) ids.insert(id);
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node) collectIds(item, ids);
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // Compares the last eight characters, so "native_text_image_id" counts as well as
            // "image_id". The length check comes first because size() - 8 would wrap round for a
            // shorter key.
            bool isId = key.size() >= 8 && key.compare(key.size() - 8, 8, "image_id") == 0;
            if (isId && value.is_number_integer() && value.get<long long>() > 0) ids.insert(value.get<long long>());
            // The value is walked whatever its key is, since an address of a picture may stand
            // under any key and rows nest deeply.
            collectIds(value, ids);
        }
    }
}

// What a picture shows: what it stands for. A product, a cover, a book's
// style, a main category or a group is drawn as the thing it is; a paper
// type as a sheet of its finish; a product view as its scene, a design
// area's picture as the plain area; the retailer's assets as its mark, name
// and icon; a language as its flag and its name.
struct Subject {
    // The kind picks the canvas in sizeOf and the routine in drawPicture. A new kind needs a case
    // in drawPicture, or its canvas is written out undrawn; sizeOf gives it 600 by 450 unless it
    // gets a case there too.
    enum class Kind { Thing, Paper, Scene, Area, Flag, LanguageName, Wordmark, SplashWordmark, TransferIcon, Banner };
    // These defaults are the picture of an id that subjectsOf does not know: a Thing showing
    // Drawing::Prints.
    Kind kind = Kind::Thing;
    Drawing drawing = Drawing::Prints;
    Finish finish = Finish::Gloss;
    // The retailer's name for the wordmarks and the banner, the language code for a flag, the
    // native name for a LanguageName; empty for the other kinds.
    std::string text;
    // A scene's size and its design area; an area's size.
    double width = 0, height = 0, areaX = 0, areaY = 0, areaW = 0, areaH = 0;

    static Subject of(Kind kind, std::string text = "") {
        Subject s;
        s.kind = kind;
        s.text = std::move(text);
        return s;
    }
    // The kind stays Thing; a scene starts from here too and then changes it.
    static Subject thing(Drawing drawing) {
        Subject s;
        s.drawing = drawing;
        return s;
    }
};

// The member at a path of object keys, or null.
const nlohmann::json* at(const nlohmann::json& node, std::initializer_list<const char*> path) {
    // Each step checks for an object and the key before going down, so a path that breaks off
    // gives null instead of an exception. The result points into `node` and is good only as long
    // as that lives. A key that holds a JSON null is found, so callers still check the type.
    const nlohmann::json* here = &node;
    for (const char* key : path) {
        if (!here->is_object() || !here->contains(key)) return nullptr;
        here = &here->at(key);
    }
    return here;
}

// Returns copies, which a caller's range-for keeps alive until the loop ends. A method that is
// absent, or whose data is not an array, gives no rows, so callers need no check of their own.
std::vector<nlohmann::json> rowsOf(const nlohmann::json& stock, const char* method) {
    const nlohmann::json* data = at(stock, {"methods", method, "data"});
    if (!data || !data->is_array()) return {};
    return std::vector<nlohmann::json>(data->begin(), data->end());
}

// The retailer's name in a language of the texts ("appTitle"), else its business name.
std::string retailerName(const nlohmann::json& stock, long long language) {
    // Language 0, also used for an asset without a language, has its texts under "-1"; language 3
    // has them under "3".
    const std::string key = language == 0 ? "-1" : std::to_string(language);
    // The values are a list of [name, text] pairs, and the first "appTitle" pair holding a string
    // wins.
    if (const nlohmann::json* values = at(stock, {"methods", "getTranslation", "data", key.c_str(), "data", "values"});
        values && values->is_array())
        for (const auto& pair : *values)
            if (pair.is_array() && pair.size() == 2 && pair[0] == "appTitle" && pair[1].is_string()) return pair[1];
    const nlohmann::json* business = at(stock, {"methods", "getStoreInfo", "data", "business"});
    return business && business->is_string() ? business->get<std::string>() : "";
}

// Only the end is compared, so "a.ProductVO" matches "ProductVO". The node has to be an object,
// because value() throws on anything else; collectProducts makes sure of that first.
bool aliasEnds(const nlohmann::json& node, const std::string& end) {
    const std::string alias = node.value("$alias", "");
    return alias.size() >= end.size() && alias.compare(alias.size() - end.size(), end.size(), end) == 0;
}

long long imageIdOf(const nlohmann::json& node) {
    // The node's own "image_id" goes before the one in a nested "image". If its own is there but
    // is no integer, the result is 0 and the nested one is not tried.
    const nlohmann::json* id = node.contains("image_id") ? &node["image_id"] : at(node, {"image", "image_id"});
    return id && id->is_number_integer() ? id->get<long long>() : 0;
}

// A missing or non-numeric value becomes 0, which sideOf and the area check in drawPicture both
// treat as not given.
double numberOf(const nlohmann::json& node, const char* key) {
    const nlohmann::json* value = at(node, {key});
    return value && value->is_number() ? value->get<double>() : 0;
}

// The products of the data with their views and design areas, the book
// covers and the personalised books' styles, anywhere in the products' rows.
void collectProducts(const nlohmann::json& node, const std::string& maincat, std::map<long long, Subject>& subjects) {
    if (node.is_array()) {
        for (const nlohmann::json& item : node) collectProducts(item, maincat, subjects);
        return;
    }
    if (!node.is_object()) return;
    // A node's own "maincat" holds for itself and everything below it; without one, that of the
    // nearest ancestor counts. This is how a view inside a product knows its category.
    std::string category = node.value("maincat", maincat);
    // A node with an id but none of these aliases adds nothing, so an earlier subject of that id
    // stays.
    if (const long long id = imageIdOf(node); id > 0) {
        if (aliasEnds(node, "ProductVO"))
            subjects[id] = Subject::thing(drawingOfProduct(category, node.value("description1", "")));
        else if (aliasEnds(node, "CoverVO"))
            subjects[id] = Subject::thing(drawingOfCover(node.value("description", "")));
        else if (aliasEnds(node, "StyleVO"))
            subjects[id] = Subject::thing(drawingOfStyle(node.value("description", "")));
        else if (aliasEnds(node, "HolderVO")) {
            Subject area = Subject::of(Subject::Kind::Area);
            area.width = numberOf(node, "width");
            area.height = numberOf(node, "height");
            subjects[id] = area;
        } else if (aliasEnds(node, "ViewVO")) {
            // The description is left empty, so the scene's drawing follows from the category
            // alone.
            Subject scene = Subject::thing(drawingOfProduct(category, ""));
            scene.kind = Subject::Kind::Scene;
            scene.width = numberOf(node, "original_image_width");
            scene.height = numberOf(node, "original_image_height");
            // Only the first holder is used. Without holders the area stays 0 by 0, and
            // drawPicture puts in one of its own.
            if (const nlohmann::json* holders = at(node, {"holders"}); holders && holders->is_array() && !holders->empty()) {
                const nlohmann::json& first = holders->front();
                scene.areaX = numberOf(first, "x"), scene.areaY = numberOf(first, "y");
                scene.areaW = numberOf(first, "width"), scene.areaH = numberOf(first, "height");
            }
            subjects[id] = scene;
        }
    }
    // Children are walked even when this node had a picture, because products contain views and
    // views contain holders with pictures of their own.
    for (const auto& [key, value] : node.items()) collectProducts(value, category, subjects);
}

std::map<long long, Subject> subjectsOf(const nlohmann::json& stock) {
    std::map<long long, Subject> subjects;
    for (const auto& asset : rowsOf(stock, "getScreenTemplateAssets")) {
        // Assets name their picture by address, not by "image_id"; one with another kind of
        // address is passed over.
        long long id = idOfAddress(asset.value("url", ""));
        if (!id) continue;
        const std::string name = asset.value("name", "");
        const long long language = asset.value("language_id", 0LL);
        const std::string retailer = retailerName(stock, language);
        // "LOGO_SPLASH" also begins with "LOGO_", so it has to be tested before the prefix or it
        // would get the smaller wordmark. An asset whose name matches no test is left without a
        // subject.
        if (name == "LOGO_SPLASH") subjects[id] = Subject::of(Subject::Kind::SplashWordmark, retailer);
        else if (name.rfind("LOGO_", 0) == 0) subjects[id] = Subject::of(Subject::Kind::Wordmark, retailer);
        else if (name == "BRISOLAAIR_TRANSFER_ICON") subjects[id] = Subject::of(Subject::Kind::TransferIcon);
        else if (name.rfind("HOME_SLIDESHOW_", 0) == 0) subjects[id] = Subject::of(Subject::Kind::Banner, retailer);
    }
    // A main category, a group of products and a design category show what they hold.
    for (const char* method : {"getMaincats", "getAllGroupLevels"})
        for (const auto& row : rowsOf(stock, method))
            if (const long long id = imageIdOf(row); id > 0)
                subjects[id] = Subject::thing(drawingOfProduct(row.value("maincat", ""), ""));
    // The keys of this object are the main categories, so each drawing is chosen by the key and
    // not by the entry below it.
    if (const nlohmann::json* categories = at(stock, {"designTemplates", "categories"}); categories && categories->is_object())
        for (const auto& [maincat, list] : categories->items())
            for (const auto& category : list)
                if (const long long id = category.is_object() ? idOfAddress(category.value("imageUrl", "")) : 0)
                    subjects[id] = Subject::thing(drawingOfProduct(maincat, ""));
    for (const auto& paper : rowsOf(stock, "getPaperTypes"))
        if (paper.value("image_id", 0LL) > 0) {
            Subject sheet = Subject::of(Subject::Kind::Paper);
            // Paper rows spell this key "description_1", while the products' rows use
            // "description1".
            sheet.finish = finishOfPaper(paper.value("description_1", ""));
            subjects[paper.value("image_id", 0LL)] = sheet;
        }
    for (const auto& language : rowsOf(stock, "getLanguages")) {
        const std::string code = language.value("language_code", "");
        // One language row can give two pictures, its flag and its written name, each only if its
        // id is above 0.
        if (language.value("image_id", 0LL) > 0) subjects[language.value("image_id", 0LL)] = Subject::of(Subject::Kind::Flag, code);
        if (language.value("native_text_image_id", 0LL) > 0)
            subjects[language.value("native_text_image_id", 0LL)] = Subject::of(Subject::Kind::LanguageName, language.value("native_text", ""));
    }
    // Runs last, so an id shared by a product and, say, a main category ends up showing the
    // product.
    if (const nlohmann::json* products = at(stock, {"methods", "getProducts", "data"})) collectProducts(*products, "", subjects);
    return subjects;
}

// cairo takes colour parts from 0 to 1, hence the division: 0x98 is 152, and 152 / 255 is about
// 0.6.
void setSourceGreen(cairo_t* cr) { cairo_set_source_rgb(cr, 0x10 / 255.0, 0x98 / 255.0, 0x6a / 255.0); }

// `text` centred on (cx, cy) at the largest size up to `size` that fits `maxWidth`.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_text_extents_t e;
    // Shrinks by 8 percent a step. If size 60 is 400 wide and 360 is allowed, 55.2 gives about 368
    // and 50.8 about 339, which fits. The lower limit of 8 ends the loop for text that never fits,
    // which is then drawn too wide.
    for (;; size *= 0.92) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &e);
        if (e.width <= maxWidth || size < 8) break;
    }
    // Text is placed by its baseline origin, not by the corner of its ink, so the bearings are
    // taken off. For cx 200, a width of 100 and an x_bearing of 2 the pen goes to 148 and the ink
    // covers 150 to 250.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
}

// The studio's mark: a green tile with a white lens ring.
void mark(cairo_t* cr, double x, double y, double size) {
    setSourceGreen(cr);
    roundedRect(cr, x, y, size, size, size * 0.22);
    // Filling also clears the path, so the tile's outline is not stroked along with the ring.
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, size * 0.09);
    // A stroke lies half on each side of its radius: at size 100 the ring covers 24.5 to 33.5 and
    // the dot reaches 11, which leaves green between them.
    cairo_arc(cr, x + size / 2, y + size / 2, size * 0.29, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, x + size / 2, y + size / 2, size * 0.11, 0, 2 * M_PI);
    cairo_fill(cr);
}

void drawWordmark(cairo_t* cr, int w, int h, const std::string& name) {
    const double size = h * 0.8;
    mark(cr, h * 0.1, h * 0.1, size);
    // mark leaves the source white, so the green has to be set again for the name.
    setSourceGreen(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double fontSize = h * 0.42;
    cairo_text_extents_t e;
    // At 640 by 128 the mark ends at x 115.2, the name starts at 140.8 and may be 640 - 140.8 -
    // 12.8 = 486.4 wide.
    const double left = h * 1.1;
    for (;; fontSize *= 0.92) {
        cairo_set_font_size(cr, fontSize);
        cairo_text_extents(cr, name.c_str(), &e);
        if (e.width <= w - left - h * 0.1 || fontSize < 8) break;
    }
    // Centred only in height; the ink always starts at `left`, so a short name stays next to the
    // mark.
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
    // A new move_to starts a separate line, so the post and the foot of the screen are stroked
    // together without a join.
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

// A banner in the studio's green with the retailer's name in a frame.
void drawBanner(cairo_t* cr, int w, int h, const std::string& text) {
    setSourceGreen(cr);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, h * 0.027);
    // The margins are even on both axes: 0.05 + 0.9 + 0.05 and 0.067 + 0.866 + 0.067 each make 1.
    cairo_rectangle(cr, w * 0.05, h * 0.067, w * 0.9, h * 0.866);
    cairo_stroke(cr);
    centredText(cr, text, w / 2.0, h / 2.0, h * 0.24, w * 0.8);
}

// With ARGB32 whatever is not drawn stays transparent; RGB24 has no alpha, and undrawn parts come
// out black.
struct Size {
    int width, height;
    cairo_format_t format;
};

// A scene at its original pixels, an area at its own size, within bounds.
int sideOf(double wanted, int otherwise) {
    // A value out of range is replaced, not clamped: 5000 gives `otherwise` and not 4096.
    // Fractions are cut off.
    return wanted >= 16 && wanted <= 4096 ? static_cast<int>(wanted) : otherwise;
}

Size sizeOf(const Subject& subject) {
    switch (subject.kind) {
        case Subject::Kind::Wordmark: return {640, 128, CAIRO_FORMAT_ARGB32};
        case Subject::Kind::SplashWordmark: return {1280, 256, CAIRO_FORMAT_ARGB32};
        case Subject::Kind::TransferIcon: return {128, 128, CAIRO_FORMAT_ARGB32};
        case Subject::Kind::Banner: return {1024, 512, CAIRO_FORMAT_RGB24};
        case Subject::Kind::Flag: return {300, 200, CAIRO_FORMAT_RGB24};
        case Subject::Kind::LanguageName: return {400, 120, CAIRO_FORMAT_ARGB32};
        // The sides are judged one by one, so a scene of 1000 by 5000 becomes 1000 by 600.
        case Subject::Kind::Scene: return {sideOf(subject.width, 800), sideOf(subject.height, 600), CAIRO_FORMAT_RGB24};
        case Subject::Kind::Area: return {sideOf(subject.width, 600), sideOf(subject.height, 450), CAIRO_FORMAT_RGB24};
        default: return {600, 450, CAIRO_FORMAT_RGB24};
    }
}

void drawPicture(const Subject& subject, const std::filesystem::path& file) {
    const Size size = sizeOf(subject);
    // cairo returns a surface in an error state rather than null when it cannot make one, so the
    // failure shows up in the status of the write below.
    platform::CairoSurfacePtr surface(cairo_image_surface_create(size.format, size.width, size.height));
    platform::CairoContextPtr cr(cairo_create(surface.get()));
    switch (subject.kind) {
        case Subject::Kind::Wordmark:
        case Subject::Kind::SplashWordmark: drawWordmark(cr.get(), size.width, size.height, subject.text); break;
        case Subject::Kind::TransferIcon: drawTransferIcon(cr.get(), size.width); break;
        case Subject::Kind::Banner: drawBanner(cr.get(), size.width, size.height, subject.text); break;
        case Subject::Kind::Thing: drawProduct(cr.get(), subject.drawing, size.width, size.height); break;
        case Subject::Kind::Paper: drawPaper(cr.get(), subject.finish, size.width, size.height); break;
        case Subject::Kind::Flag: drawFlag(cr.get(), subject.text, size.width, size.height); break;
        case Subject::Kind::LanguageName:
            cairo_set_source_rgb(cr.get(), 0.2, 0.2, 0.22);
            centredText(cr.get(), subject.text, size.width / 2.0, size.height / 2.0, size.height * 0.5, size.width * 0.9);
            break;
        case Subject::Kind::Scene: {
            // An area outside the scene is the scene's middle half.
            const bool inside = subject.areaW > 0 && subject.areaH > 0 && subject.areaX + subject.areaW <= size.width &&
                                subject.areaY + subject.areaH <= size.height;
            // The area is measured against the canvas, which may differ from the size in the data
            // when sideOf fell back. An 800 by 600 scene without holders gets an area of 400 by
            // 300 at (200, 150).
            const double w = size.width, h = size.height;
            drawScene(cr.get(), subject.drawing, w, h, inside ? subject.areaX : w / 4, inside ? subject.areaY : h / 4,
                      inside ? subject.areaW : w / 2, inside ? subject.areaH : h / 2);
            break;
        }
        case Subject::Kind::Area:
            // A design area's picture masks the design: opaque all over.
            cairo_set_source_rgb(cr.get(), 1, 1, 1);
            cairo_paint(cr.get());
            break;
    }
    // Written under another name and then renamed, so an interrupted run leaves no half picture
    // under the final name. makeStockPictures only looks whether the file exists and would keep
    // it.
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
    // The pictures a state folder keeps are drawn again when they are of
    // other drawings than these.
    const std::filesystem::path version = folder / "drawings.version";
    // Stays empty when the folder has no version file yet, which counts as not current. getline
    // drops the newline that is written after the version.
    std::string kept;
    std::getline(std::ifstream(version), kept);
    const bool current = kept == kDrawingsVersion;
    for (long long id : ids) {
        std::filesystem::path file = folder / (std::to_string(id) + ".png");
        // With another version, files that exist are drawn over as well. Pictures whose ids have
        // left the data are not removed.
        if (current && std::filesystem::exists(file)) continue;
        auto found = subjects.find(id);
        drawPicture(found == subjects.end() ? Subject{} : found->second, file);
    }
    // Written after the last picture: if a drawing throws, the old version stays and the next run
    // draws everything again. Written earlier, it would make a half-renewed folder look current.
    if (!current && !platform::writeFileAtomically(version, std::string(kDrawingsVersion) + "\n"))
        throw std::runtime_error("cannot write " + version.string());
}

}  // namespace demo::backend
