#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace demo::backend {

// The home screen's slide-show pictures: "slides/home_1.jpg" to "home_3.jpg"
// under the served pictures' folder, 2048 x 1536 JPEG banners (photo books,
// canvas prints, calendars) drawn with cairo. Pictures already there are
// kept. std::runtime_error when one cannot be written.
void makeSlidePictures(const std::filesystem::path& imagesFolder);

// The slide-show asset that names a picture the backend does not serve
// ("HOME_SLIDESHOW_4", every language), added to the asset list for trying
// out how the slide show deals with failed downloads.
void addMissingSlide(nlohmann::json& stock);

}  // namespace demo::backend
