// The floor of a warm start, as a program of its own: the one-time work any
// start of the application does, done directly with the libraries. It opens
// the stored database (the write-ahead log, a read of its schema), loads the
// application's fonts into a font configuration of its own, lays out and
// draws one text with pango into a cairo image of the phone's size, makes
// one TLS connection to the backend (the probe address, trusting the
// backend's authority) and ends. Given a SEED, it first copies it to
// DATABASE as a first start does: written beside it, flushed, renamed.
// The TLS request runs beside the local work, as the application's request
// runs while it opens its database and loads its fonts; with --in-turn it
// runs after the local work instead.
//   startup_floor [--in-turn] DATABASE FONT_FOLDER PROBE_URL AUTHORITY_FILE [SEED]
#include <cairo.h>
#include <curl/curl.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

size_t ignore(char*, size_t size, size_t count, void*) { return size * count; }

bool copySeed(const char* seed, const char* database) {
    const std::string partial = std::string(database) + ".partial";
    const int in = ::open(seed, O_RDONLY | O_CLOEXEC);
    const int out = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = in >= 0 && out >= 0;
    static char chunk[1 << 20];
    for (ssize_t n; ok && (n = ::read(in, chunk, sizeof chunk)) != 0;)
        ok = n > 0 && ::write(out, chunk, static_cast<size_t>(n)) == n;
    ok = ok && ::fsync(out) == 0;
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    return ok && std::rename(partial.c_str(), database) == 0;
}

bool openDatabase(const char* file) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool drawText(const char* fonts) {
    FcInit();
    FcConfig* config = FcConfigCreate();
    if (!FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(fonts))) return false;
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    PangoContext* context = pango_font_map_create_context(map);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 540, 960);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 14");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Brisola", -1);
    pango_cairo_update_context(cr, context);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surface);
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(context);
    g_object_unref(map);
    return true;
}

bool connect(const char* url, const char* authority) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url);
    curl_easy_setopt(curl, CURLOPT_CAINFO, authority);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ignore);
    const bool ok = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_cleanup(curl);
    curl_global_cleanup();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool inTurn = argc > 1 && std::strcmp(argv[1], "--in-turn") == 0;
    if (inTurn) --argc, ++argv;
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: startup_floor [--in-turn] DATABASE FONT_FOLDER PROBE_URL AUTHORITY_FILE [SEED]\n");
        return 2;
    }
    bool reached = false;
    std::thread request;
    if (!inTurn) request = std::thread([&] { reached = connect(argv[3], argv[4]); });
    const char* failed = argc == 6 && !copySeed(argv[5], argv[1]) ? "cannot copy the seed"
                         : !openDatabase(argv[1])                ? "cannot open the database"
                         : !drawText(argv[2])                    ? "cannot load the fonts"
                                                                 : nullptr;
    if (request.joinable()) request.join();
    else if (!failed) reached = connect(argv[3], argv[4]);
    if (!failed && !reached) failed = "cannot reach the backend";
    if (!failed) return 0;
    std::fprintf(stderr, "startup_floor: %s\n", failed);
    return 1;
}
