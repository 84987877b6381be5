#include "platform/webkit/WebKitEngine.h"

#include <webkit2/webkit2.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/core/Diagnostics.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"
#include "platform/io/Folders.h"

namespace platform {

namespace {

struct GtkStart {
    bool tried = false;
    bool ok = false;
    std::string reason;
};

GtkStart& gtkStart() {
    static GtkStart start;
    return start;
}

// How many ready sources one turn of the frame loop runs at most, so that a
// page busy with its engine never holds a frame for long.
constexpr int kSourcesPerTurn = 64;

}  // namespace

void WebKitEngine::prepareEnvironment() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    // Offscreen pages have no accessibility bus to talk to.
    g_setenv("NO_AT_BRIDGE", "1", FALSE);
    // Pages are drawn in software: nothing to cache for a graphics card.
    g_setenv("MESA_SHADER_CACHE_DISABLE", "true", FALSE);
    if (g_getenv("XDG_RUNTIME_DIR")) return;
    static std::string runtime = (Folders::temporary() / "brisola-runtime-XXXXXX").string();
    std::error_code ignored;
    std::filesystem::create_directories(Folders::temporary(), ignored);
    if (!mkdtemp(runtime.data())) return;
    g_setenv("XDG_RUNTIME_DIR", runtime.c_str(), TRUE);
    std::atexit([] {
        std::error_code failed;
        std::filesystem::remove_all(runtime, failed);
    });
}

bool WebKitEngine::available() {
    GtkStart& s = gtkStart();
    if (s.tried) return s.ok;
    s.tried = true;
    prepareEnvironment();
    // GTK would switch the process to the user's locale, and with it how
    // every number of the program is written and read.
    gtk_disable_setlocale();
    s.ok = gtk_init_check(nullptr, nullptr);
    if (!s.ok) s.reason = "GTK found no display";
    return s.ok;
}

const std::string& WebKitEngine::unavailableReason() {
    available();
    return gtkStart().reason;
}

::WebKitUserContentFilter* WebKitEngine::plainHttpFilter() {
    static ::WebKitUserContentFilter* filter = [] {
        struct Compiling {
            ::WebKitUserContentFilter* filter = nullptr;
            bool done = false;
        } compiling;
        std::error_code ignored;
        const auto folder = Folders::temporary() / "brisola-content-rules";
        std::filesystem::create_directories(folder, ignored);
        WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(folder.c_str());
        static const char kRule[] = R"([{"trigger":{"url-filter":"^http:"},"action":{"type":"block"}}])";
        GBytes* rule = g_bytes_new_static(kRule, sizeof kRule - 1);
        webkit_user_content_filter_store_save(
            store, "plain-http", rule, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* c = static_cast<Compiling*>(data);
                GError* error = nullptr;
                c->filter = webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(source),
                                                                         result, &error);
                if (error) {
                    warn("WebKitEngine", std::string("the plain-http rule did not compile: ") + error->message);
                    g_error_free(error);
                }
                c->done = true;
            },
            &compiling);
        // A moment at the first https-only view: the rule is a line.
        while (!compiling.done) g_main_context_iteration(nullptr, TRUE);
        g_bytes_unref(rule);
        g_object_unref(store);
        return compiling.filter;
    }();
    return filter;
}

::WebKitWebContext* WebKitEngine::context() {
    static ::WebKitWebContext* context = [] {
        ::WebKitWebContext* c = webkit_web_context_new_ephemeral();
        webkit_web_context_set_cache_model(c, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        webkit_website_data_manager_set_tls_errors_policy(webkit_web_context_get_website_data_manager(c),
                                                          WEBKIT_TLS_ERRORS_POLICY_FAIL);
        // Pages come from outside (payment gateways, social sites): their web
        // processes run confined where bubblewrap can confine them.
        if (gchar* bwrap = g_find_program_in_path("bwrap")) {
            g_free(bwrap);
            webkit_web_context_set_sandbox_enabled(c, TRUE);
        } else {
            warn("WebKitEngine", "bubblewrap is missing: web pages run without the engine's sandbox");
        }
        return c;
    }();
    return context;
}

std::shared_ptr<void> WebKitEngine::keepTurning(FrameLoop& loop) {
    static std::map<FrameLoop*, std::weak_ptr<ScopedConnection>> turning;
    std::weak_ptr<ScopedConnection>& slot = turning[&loop];
    // A token may outlive its loop (a window waiting to be destroyed); a
    // later loop at the same address gets a poller of its own.
    if (auto held = slot.lock(); held && held->connected()) return held;
    auto held = std::make_shared<ScopedConnection>(loop.addPoller([] { runPending(); }));
    slot = held;
    return held;
}

void WebKitEngine::runPending() {
    for (int i = 0; i < kSourcesPerTurn && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

void WebKitEngine::waitForActivity(int ms) {
    GSource* limit = g_timeout_source_new(guint(ms > 0 ? ms : 0));
    g_source_set_callback(limit, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(limit, nullptr);
    g_main_context_iteration(nullptr, TRUE);
    g_source_destroy(limit);
    g_source_unref(limit);
    runPending();
}

}  // namespace platform
