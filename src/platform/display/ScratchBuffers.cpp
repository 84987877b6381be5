/*
 * Lends out cairo ARGB32 surfaces over recycled pixel buffers. surface() takes the smallest spare
 * that fits, or new pixels from fresh(), and ties them to the surface through a Loan. When cairo
 * lets the surface go, giveBack() passes the pixels to keep(), which stores or frees them. Each
 * Loan holds a shared pointer to the pool, so the pool outlives its surfaces and must itself be
 * owned by one.
 */
#include "platform/display/ScratchBuffers.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

cairo_surface_t* ScratchBuffers::surface(int w, int h, const std::vector<Rectangle>* parts) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    const size_t bytes = size_t(stride) * size_t(std::max(h, 1));
    if (stride <= 0 || bytes > kMaxKeptBytes) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    Buffer buffer;
    auto best = spare_.end();
    for (auto it = spare_.begin(); it != spare_.end(); ++it)
        if (it->capacity >= bytes && (best == spare_.end() || it->capacity < best->capacity)) best = it;
    if (best != spare_.end()) {
        buffer = std::move(*best);
        spare_.erase(best);
        keptBytes_ -= buffer.capacity;
        // A spare still holds an earlier picture, so the part the surface will show is zeroed; the
        // slack behind `bytes` stays as it was.
        if (!parts) std::memset(buffer.pixels.get(), 0, bytes);
    } else {
        // Rounded up, so that a buffer a few pixels larger (the next
        // frame's, one pixel wider and one lower) finds it fits.
        size_t capacity = std::min(roundedUp(bytes), kMaxKeptBytes);
        buffer.pixels.reset(fresh(capacity, parts ? 0 : bytes));
        if (!buffer.pixels) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        buffer.capacity = capacity;
    }
    if (parts)
        for (const auto& part : *parts) {
            const int x0 = std::clamp(int(part.x), 0, w), x1 = std::clamp(int(part.right()), 0, w);
            const int y0 = std::clamp(int(part.y), 0, h), y1 = std::clamp(int(part.bottom()), 0, h);
            for (int y = y0; x1 > x0 && y < y1; ++y)
                std::memset(buffer.pixels.get() + size_t(y) * size_t(stride) + size_t(x0) * 4, 0,
                            size_t(x1 - x0) * 4);
        }
    uint8_t* data = buffer.pixels.get();
    cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, stride);
    auto* loan = new Loan{shared_from_this(), std::move(buffer)};
    // This fails too when `s` is an error surface. The surface is destroyed before the loan, whose
    // buffer it points into.
    if (cairo_surface_set_user_data(s, &kLoanKey, loan, &Loan::giveBack) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        delete loan;
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    return s;
}

void ScratchBuffers::Loan::giveBack(void* p) {
    std::unique_ptr<Loan> loan(static_cast<Loan*>(p));
    loan->owner->keep(std::move(loan->buffer));
}

uint8_t* ScratchBuffers::fresh(size_t& capacity, size_t clear) {
#ifdef __linux__
    constexpr size_t kLargePage = size_t(2) << 20;
    if (capacity >= kLargePage) {
        // aligned_alloc wants a size that is a multiple of the alignment: 5 MiB becomes 6.
        const size_t large = (capacity + kLargePage - 1) / kLargePage * kLargePage;
        if (void* p = std::aligned_alloc(kLargePage, large)) {
            madvise(p, large, MADV_HUGEPAGE);
            capacity = large;
            if (clear) std::memset(p, 0, clear);
            return static_cast<uint8_t*>(p);
        }
    }
#endif
    (void)clear;
    return static_cast<uint8_t*>(std::calloc(capacity, 1));
}

size_t ScratchBuffers::roundedUp(size_t bytes) {
    // 1920 x 1080 pixels take 8,294,400 bytes: bit_floor gives 4 MiB, the step is 256 KiB, and the
    // result is 32 steps, 8 MiB.
    const size_t step = std::max(size_t(64) << 10, std::bit_floor(bytes) / 16);
    return (bytes + step - 1) / step * step;
}

void ScratchBuffers::keep(Buffer buffer) {
    // Returning here drops `buffer`, whose unique_ptr frees the pixels.
    if (spare_.size() >= kMaxKept || keptBytes_ + buffer.capacity > kMaxKeptBytes) return;
    keptBytes_ += buffer.capacity;
    spare_.push_back(std::move(buffer));
}

}  // namespace platform
