#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include <cairo.h>

#include "platform/display/Geometry.h"

namespace platform {

struct FlatPicture;

// A masked group's subtree drawn upright in its own space, kept while the
// group only moves or turns from frame to frame and nothing below it changes
// (a turning page's face): such a frame resamples the picture through the
// mask instead of drawing the subtree again. Where it stops it is drawn as
// ever.
struct MovingGroup {
    std::array<double, 9> lastToDev{};  // the transform of its last draw
    std::shared_ptr<FlatPicture> picture;
    uint64_t lastRender = 0;  // the stage render that last drew it
};

// The pixels of the offscreen buffers that groups and masks draw into,
// kept for the next ones: a frame of a page turn draws a few of them, and
// fresh buffers of that size come from the system one page fault at a time.
// A surface made here gives its pixels back when cairo lets it go; they are
// cleared before they serve again, so a surface is as clear as a new one.
class ScratchBuffers : public std::enable_shared_from_this<ScratchBuffers> {
public:
    // The masked groups drawn lately, by their objects' creation serials,
    // and the count of stage renders.
    std::unordered_map<uint64_t, MovingGroup> movingGroups;
    uint64_t renders = 1;

    // After a stage render: forgets the groups not drawn for a while.
    void endRender() {
        ++renders;
        for (auto it = movingGroups.begin(); it != movingGroups.end();)
            it = renders - it->second.lastRender > kForgetGroupsAfter ? movingGroups.erase(it) : std::next(it);
    }

    // With `parts` (whole pixels inside the surface), only those are
    // cleared: the caller draws and reads nothing else of it (none, when
    // it clears what it uses itself).
    cairo_surface_t* surface(int w, int h, const std::vector<Rectangle>* parts = nullptr);

private:
    struct FreePixels {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    struct Buffer {
        std::unique_ptr<uint8_t, FreePixels> pixels;
        size_t capacity = 0;
    };
    // Held by a surface's user data until cairo finishes the surface.
    struct Loan {
        std::shared_ptr<ScratchBuffers> owner;
        Buffer buffer;
        static void giveBack(void* p);
    };
    static constexpr size_t kMaxKeptBytes = size_t(48) << 20;
    static constexpr size_t kMaxKept = 8;
    static constexpr uint64_t kForgetGroupsAfter = 60;
    static inline const cairo_user_data_key_t kLoanKey{};

    // New pixels for `capacity` bytes (it may grow), the first `clear` of
    // them cleared. A buffer of a few megabytes (a card face's picture, the
    // group of a page) asks the system for pages of 2 MiB where it has them:
    // fetched one small page at a time, the first frame that draws it
    // spends more on taking its pages than on drawing.
    static uint8_t* fresh(size_t& capacity, size_t clear);

    // Whole steps of a sixteenth of the size's power of two, at least 64 KiB.
    static size_t roundedUp(size_t bytes);

    void keep(Buffer buffer);

    std::vector<Buffer> spare_;
    size_t keptBytes_ = 0;
};

}  // namespace platform
