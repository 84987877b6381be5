/*
 * Constructing the object paints one bitmap again for every photo, saves it as a JPEG and notes
 * path and size; the destructor deletes the folder with all of them. The pixels follow from index
 * and position alone, so the same arguments paint the same pictures in each run. The folder is
 * named by prefix and process id: objects alive together in one process need different prefixes,
 * or the first destroyed takes the other's files along.
 */
#pragma once

// Camera-sized JPEG photos generated into a temporary folder at first use and
// removed at exit: photo-like pictures (smooth gradients with per-photo
// colours, a grid of shapes and some grain), different for every index.

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

namespace bench {

struct LargePhotos {
    std::filesystem::path folder;  // the photos are in folder/subfolder
    std::vector<std::filesystem::path> files;
    double megabytes = 0;

    LargePhotos(const std::string& prefix, int count, int width, int height, const std::string& subfolder = "") {
        folder = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()));
        const auto into = subfolder.empty() ? folder : folder / subfolder;
        std::filesystem::create_directories(into);
        platform::BitmapData pixels(width, height, false, 0xFF000000);
        for (int i = 0; i < count; ++i) {
            paint(pixels, i);
            const auto file = into / ("IMG_" + std::to_string(1000 + i) + ".jpg");
            platform::ImageCodec::writeJPEG(pixels, file.string(), 88);
            megabytes += static_cast<double>(std::filesystem::file_size(file)) / 1e6;
            files.push_back(file);
        }
    }
    ~LargePhotos() {
        // Failures go into ec, since an exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // A copy's destructor would delete the folder while the other object still lists its files.
    LargePhotos(const LargePhotos&) = delete;
    LargePhotos& operator=(const LargePhotos&) = delete;

    static void paint(platform::BitmapData& bitmap, int index) {
        cairo_surface_t* s = bitmap.surface();
        cairo_surface_flush(s);
        auto* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const int w = bitmap.width(), h = bitmap.height();
        uint32_t seed = 2654435761u * static_cast<uint32_t>(index + 1);
        const double phase = index * 0.37;
        for (int y = 0; y < h; ++y) {
            // The stride counts bytes and may exceed 4 * w, so the row's start is found in bytes
            // before the cast.
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int grain = static_cast<int>((seed >> 24) & 0x1F) - 16;
                const double fx = x / 400.0 + phase, fy = y / 300.0 - phase;
                int r = static_cast<int>(128 + 90 * std::sin(fx) + grain);
                int g = static_cast<int>(128 + 90 * std::cos(fy + fx * 0.5) + grain);
                // Integer division makes squares of 250 pixels with blue 40, 110 or 180 before the
                // grain: x = 300, y = 600, index = 1 gives (1 + 2 + 1) % 3 = 1, so 110.
                int b = static_cast<int>(((x / 250 + y / 250 + index) % 3) * 70 + 40 + grain);
                r = std::clamp(r, 0, 255), g = std::clamp(g, 0, 255), b = std::clamp(b, 0, 255);
                row[x] = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
            }
        }
        cairo_surface_mark_dirty(s);
        bitmap.markChanged();
    }
};

}  // namespace bench
