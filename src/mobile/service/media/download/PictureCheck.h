#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace mobile::service::media {

// The width and height a PNG or JPEG body declares in its header (the
// picture is not decoded); none for any other body.
std::optional<std::pair<int, int>> declaredPictureSize(std::string_view body);

// A body a photo size may be saved from: a PNG or JPEG picture of at most
// 8191 pixels a side and 16777215 pixels in all, the most the views decode.
bool isUsablePicture(std::string_view body);

}  // namespace mobile::service::media
