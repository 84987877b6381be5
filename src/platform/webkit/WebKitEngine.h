#pragma once

#include <memory>
#include <string>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitUserContentFilter WebKitUserContentFilter;

namespace platform {

class FrameLoop;

// The process's WebKitGTK engine, shared by every engine web view: GTK on the
// display (tried once, with the program's locale left alone), one ephemeral
// web context (no cookie, cache or storage is written to disk), the engine's
// sandbox where bubblewrap is there, and the GLib main context turned by a
// frame-loop poller while any view holds the engine. Everything here runs on
// the frame loop's thread, the one GTK was started on.
class WebKitEngine {
public:
    // True when GTK found a display. The first call starts GTK; later calls
    // repeat its answer.
    static bool available();
    // Why it is not available ("" when it is).
    static const std::string& unavailableReason();
    // Sets what the engine's processes read from the environment before any
    // of them starts (done by available() too; call it early, before other
    // threads read the environment): no accessibility bus, no shader cache,
    // and a runtime folder of the session's, or a private one under the
    // program's temporary folder (removed at exit) rather than the home
    // folder GLib would fall back to.
    static void prepareEnvironment();

    // The shared context; made at the first call (needs available()).
    static ::WebKitWebContext* context();

    // The content rule that blocks every plain-http load (pictures, style
    // sheets, scripts, frames) of an https-only view; compiled at the first
    // call, none when the engine could not compile it.
    static ::WebKitUserContentFilter* plainHttpFilter();

    // Keeps the GLib main context turning at every turn of `loop` for as long
    // as the returned token is held.
    static std::shared_ptr<void> keepTurning(FrameLoop& loop);
    // Runs what the GLib main context has ready, a bounded number of sources.
    static void runPending();
    // Waits up to `ms` real milliseconds for engine activity, then runs what
    // is ready. For tests and benchmarks; the frame loop never needs it.
    static void waitForActivity(int ms);
};

}  // namespace platform
