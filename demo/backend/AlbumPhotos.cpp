/*
 * Draws the demo photos as JPEG files under the folder once, then builds album listings from a
 * fixed id range plus the uploads CustomerAccounts reports. The constructor fills the folder, and
 * imagesOf makes addresses with the same id and size name that the files carry. Taking a photo off
 * the server only records its id in a set guarded by the mutex: the file stays on disk, and
 * listings skip it.
 */
#include "demo/backend/AlbumPhotos.h"

#include <fstream>
#include <random>

#include "demo/backend/CustomerAccounts.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

namespace demo::backend {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Size {
    const char* name;
    int width;
    int height;
};
constexpr Size kSizes[] = {{"small", 160, 120}, {"medium", 400, 300}, {"large", 600, 450}, {"original", 1600, 1200}};

// A photo-like picture: a colour of its own with noise, so that JPEG keeps
// it about as large as a camera's.
void drawPhoto(long long id, const Size& size, const fs::path& file) {
    platform::BitmapData pixels(size.width, size.height, false, 0xFF000000);
    // The seed depends on id and width alone, so drawing a size again gives the same noise. The
    // base colour depends on the id only, so all sizes of a photo share it.
    std::mt19937 noise(static_cast<uint32_t>(id * 7 + size.width));
    const uint32_t base = static_cast<uint32_t>(id * 2654435761u);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const uint32_t n = noise() & 0x1F;
            // The mask leaves at most 191 and the noise adds at most 31, so a channel peaks at
            // 222. Above 255 it would carry into the neighbouring channel.
            const uint32_t r = ((base >> 16) & 0xBF) + n, g = ((base >> 8) & 0xBF) + (n ^ 0x15), b = (base & 0xBF) + n / 2;
            pixels.setPixel32(x, y, 0xFF000000 | (r << 16) | (g << 8) | b);
        }
    fs::create_directories(file.parent_path());
    platform::ImageCodec::writeJPEG(pixels, file.string(), 92);
}

json imageObject(long long id, int width, int height, const std::string& fileName, const json& urls) {
    return {{"albumImageId", id},     {"width", width},           {"height", height},
            {"fileSize", 0},          {"originalFilename", fileName}, {"creationDate", "2024-05-01 10:00:00"},
            {"rotation", 0},          {"urls", urls}};
}

}  // namespace

AlbumPhotos::AlbumPhotos(fs::path folder, int count) : folder_(std::move(folder)), count_(count) {
    for (int n = 0; n < count_; ++n)
        for (const auto& size : kSizes) {
            const auto file = folder_ / std::to_string(FIRST_ID + n) / (std::string(size.name) + ".jpg");
            if (!fs::exists(file)) drawPhoto(FIRST_ID + n, size, file);
        }
    const auto lying = folder_ / std::to_string(LYING_ID);
    // An ofstream creates no folders, so this has to come before small.jpg is opened.
    fs::create_directories(lying);
    std::ofstream(lying / "small.jpg") << "<html>This picture has moved</html>";
    for (const auto& size : kSizes)
        if (std::string(size.name) != "small" && !fs::exists(lying / (std::string(size.name) + ".jpg")))
            drawPhoto(LYING_ID, size, lying / (std::string(size.name) + ".jpg"));
}

json AlbumPhotos::imagesOf(const CustomerAccounts& accounts, long long albumId, bool sampleAlbum,
                           const std::string& origin) const {
    const std::string base = origin + "/quenlowPHP/album_photos/";
    json list = json::array();
    auto urlsOf = [&](long long id) {
        json urls = json::object();
        for (const auto& size : kSizes) urls[size.name] = base + std::to_string(id) + "/" + size.name + ".jpg";
        return urls;
    };
    // Names follow the id, not the position: 60001 is demo-1.jpg, and if it is removed the list
    // starts with demo-2.jpg.
    for (int n = 0; sampleAlbum && n < count_; ++n)
        if (!removed(FIRST_ID + n))
            list.push_back(imageObject(FIRST_ID + n, 1600, 1200, "demo-" + std::to_string(n + 1) + ".jpg", urlsOf(FIRST_ID + n)));
    if (sampleAlbum && !removed(LYING_ID))
        list.push_back(imageObject(LYING_ID, 9000, 6000, "panorama.jpg", urlsOf(LYING_ID)));
    for (const auto& [id, fileName, storedIn] : accounts.arrivedImages(albumId)) {
        // The path uses storedIn, which need not be the album being listed, and one address serves
        // all four sizes.
        const std::string address = origin + "/quenlowPHP/uploaded/" + std::to_string(storedIn) + "/" + std::to_string(id);
        list.push_back(imageObject(id, 800, 600, fileName,
                                   {{"original", address}, {"small", address}, {"medium", address}, {"large", address}}));
    }
    return list;
}

void AlbumPhotos::remove(const std::set<long long>& imageIds) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (long long id : imageIds)
        if ((id >= FIRST_ID && id < FIRST_ID + count_) || id == LYING_ID) removed_.insert(id);
}

// Takes the mutex itself, and std::mutex is not recursive, so a caller must not hold it already.
bool AlbumPhotos::removed(long long imageId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return removed_.count(imageId) > 0;
}

}  // namespace demo::backend
