#pragma once

#include <functional>
#include <memory>

namespace ui::view {

// Runs picture work (file reads, decoding, scaling, encoding) off the frame
// loop: one worker thread takes the jobs in the order given and hands each
// result back to the main frame loop, where `done` runs. Jobs must touch no
// application state; `done` runs on the loop thread only.
//
// In inline mode (tests) a job runs on the loop thread at the loop's next
// turn instead, followed at once by its `done`; the runtime's picture loader
// (platform::Loader) then decodes within the loop's turns too.
class ImageWorkQueue {
public:
    using Job = std::function<std::function<void()>()>;

    ImageWorkQueue() = delete;

    // Runs `job` on the worker; the callable it returns runs on the main
    // frame loop afterwards.
    static void run(Job job);

    static void setInline(bool inlineMode);
    static bool isInline();
    // Jobs given and not yet handed back (diagnostics, tests).
    static size_t pending();
};

}  // namespace ui::view
