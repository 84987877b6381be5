/*
 * Keeps the font files a program registers and offers them to pango through two font maps, one
 * with those files alone and one that adds the system's fonts. Registering a file scans its family
 * names, adds it to the fontconfig configurations that exist and tells the live maps and contexts
 * to drop what they cached. Names are looked up by a normalised key, through families, then
 * aliases, then a default. Maps and contexts are made on first use, in pairs, and the registry
 * owns them.
 */
#include "platform/text/FontRegistry.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <fontconfig/fontconfig.h>
#include <nlohmann/json.hpp>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "platform/core/Diagnostics.h"
#include "platform/io/Folders.h"

namespace platform {

namespace {

void setFontOptions(PangoContext* ctx) {
    // Unhinted metrics: the same layout at every scale and on every surface.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, o);
    // The context has taken its own copy of the options.
    cairo_font_options_destroy(o);
    // Pango turns points into units with this: at 96 a 12 point font is 12 * 96 / 72 = 16 units in
    // size.
    pango_cairo_context_set_resolution(ctx, 96);
    // Glyphs stand at their exact places: rounded to whole pixels, the
    // advances of a small text lose up to half a pixel each, and a word
    // space of two pixels may shrink to nothing.
    pango_context_set_round_glyph_positions(ctx, FALSE);
}

// Fills both outputs together. The FreeType kind is asked for because the fontconfig calls work on
// that kind of map; the configuration is set before the context is made.
void makeMap(FcConfig* config, PangoFontMap*& map, PangoContext*& ctx) {
    map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    ctx = pango_font_map_create_context(map);
    setFontOptions(ctx);
}

}  // namespace

FontRegistry& FontRegistry::instance() {
    static FontRegistry* registry = [] {
        auto* r = new FontRegistry();  // lives as long as the process (pango keeps its maps)
        std::error_code ec;
        auto folder = Folders::application() / "fonts";
        // Registers through the pointer: calling instance() in here would re-enter the
        // initialisation of its own static.
        if (std::filesystem::is_directory(folder, ec)) r->registerFolder(folder);
        return r;
    }();
    return *registry;
}

FontRegistry::FontRegistry() {
    FcInit();
    // A created configuration starts empty, so the embedded map sees no system font.
    embedded_ = FcConfigCreate();
}

FontRegistry::~FontRegistry() {
    // Released in reverse order of making: contexts, their maps, then the configurations.
    for (auto* c : {embeddedContext_, deviceContext_})
        if (c) g_object_unref(c);
    for (auto* m : {embeddedMap_, deviceMap_})
        if (m) g_object_unref(m);
    if (embedded_) FcConfigDestroy(embedded_);
    if (device_) FcConfigDestroy(device_);
}

// "Noto Sans", "noto-sans" and "Noto_Sans" all become "notosans". The cast matters, since tolower
// is undefined for negative char values, which UTF-8 bytes can be.
std::string FontRegistry::key(const std::string& name) {
    std::string k;
    for (char c : name)
        if (c != ' ' && c != '-' && c != '_') k += static_cast<char>(std::tolower((unsigned char)c));
    return k;
}

bool FontRegistry::registerFont(const std::filesystem::path& file) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(file, ec).string();
    if (canonical.empty()) canonical = file.string();
    // A file already known counts as success but clears no caches.
    if (files_.count(canonical)) return true;
    // Read the families first: a file that is no font is refused.
    FcFontSet* set = FcFontSetCreate();
    FcStrSet* dirs = FcStrSetCreate();
    FcBool ok = FcFileScan(set, dirs, nullptr, nullptr, reinterpret_cast<const FcChar8*>(canonical.c_str()), FcTrue);
    bool any = false;
    if (ok) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* fam = nullptr;
            // A font can carry several family names, and each becomes a key. emplace keeps the
            // spelling that came first when two files share a family.
            for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &fam) == FcResultMatch; ++n) {
                std::string f = reinterpret_cast<const char*>(fam);
                families_.emplace(key(f), f);
                any = true;
            }
        }
    }
    FcFontSetDestroy(set);
    FcStrSetDestroy(dirs);
    if (!any) {
        warn("FontRegistry", "not a font file: " + canonical);
        return false;
    }
    auto* path = reinterpret_cast<const FcChar8*>(canonical.c_str());
    FcConfigAppFontAddFile(embedded_, path);
    // Without a device configuration yet, the file reaches it later from files_, when
    // deviceFontMap() builds it.
    if (device_) FcConfigAppFontAddFile(device_, path);
    files_.insert(canonical);
    // Comes after the configurations have the file, so that the refreshed maps find it.
    fontsChanged();
    return true;
}

int FontRegistry::registerFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(folder, ec)) {
        auto ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".ttf" || ext == ".otf" || ext == ".woff" || ext == ".woff2" || ext == ".ttc")
            files.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes it repeatable which file's spelling of a
    // family is kept.
    std::sort(files.begin(), files.end());
    int n = 0;
    // Files registered earlier are counted too.
    for (auto& f : files) n += registerFont(f) ? 1 : 0;
    std::ifstream in(folder / "fonts.json");
    if (in) {
        // With exceptions off, broken JSON comes back as a discarded value, which is no object and
        // ends in the warning below.
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_object()) {
            if (j.contains("default") && j["default"].is_string()) default_ = j["default"].get<std::string>();
            if (j.contains("aliases") && j["aliases"].is_object())
                for (auto& [name, fam] : j["aliases"].items())
                    if (fam.is_string()) addAlias(name, fam.get<std::string>());
        } else {
            warn("FontRegistry", "unreadable fonts.json in " + folder.string());
        }
    }
    return n;
}

// The family need not be registered yet, as it is looked up at each resolve. A repeated alias
// replaces the earlier one.
void FontRegistry::addAlias(const std::string& name, const std::string& family) { aliases_[key(name)] = family; }

// A real family wins over an alias of the same name. Aliases are followed one step: one that names
// another alias falls through to the default. After that comes the first family in key order, and
// the name itself is returned just when no family is registered.
std::string FontRegistry::resolveFamily(const std::string& name) const {
    auto k = key(name);
    if (auto it = families_.find(k); it != families_.end()) return it->second;
    if (auto it = aliases_.find(k); it != aliases_.end()) {
        if (auto f = families_.find(key(it->second)); f != families_.end()) return f->second;
    }
    if (auto f = families_.find(key(default_)); f != families_.end()) return f->second;
    return families_.empty() ? name : families_.begin()->second;
}

// Ignores the default and the last resort, so it can be false for a name that resolveFamily()
// still maps to some family.
bool FontRegistry::hasFamily(const std::string& name) const {
    auto k = key(name);
    if (families_.count(k)) return true;
    auto it = aliases_.find(k);
    return it != aliases_.end() && families_.count(key(it->second));
}

std::vector<std::string> FontRegistry::families() const {
    std::vector<std::string> out;
    for (auto& [k, f] : families_) out.push_back(f);
    return out;
}

PangoFontMap* FontRegistry::embeddedFontMap() {
    if (!embeddedMap_) makeMap(embedded_, embeddedMap_, embeddedContext_);
    return embeddedMap_;
}
PangoContext* FontRegistry::embeddedContext() {
    // Called for its effect: making the map also makes the context.
    embeddedFontMap();
    return embeddedContext_;
}
PangoFontMap* FontRegistry::deviceFontMap() {
    if (!deviceMap_) {
        // The system's fonts are read only when native text entry first needs them.
        device_ = FcInitLoadConfigAndFonts();
        // If the system's configuration cannot be loaded, an empty one still serves the registered
        // files.
        if (!device_) device_ = FcConfigCreate();
        for (auto& f : files_) FcConfigAppFontAddFile(device_, reinterpret_cast<const FcChar8*>(f.c_str()));
        makeMap(device_, deviceMap_, deviceContext_);
    }
    return deviceMap_;
}
PangoContext* FontRegistry::deviceContext() {
    deviceFontMap();
    return deviceContext_;
}

// The generation rises even while no map exists. A map not made yet needs no refresh, since it
// starts from the current configuration; contexts are told last, once their maps have changed.
void FontRegistry::fontsChanged() {
    ++generation_;
    for (auto* m : {embeddedMap_, deviceMap_}) {
        if (!m) continue;
        pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(m));
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(m));
    }
    for (auto* c : {embeddedContext_, deviceContext_})
        if (c) pango_context_changed(c);
}

}  // namespace platform
