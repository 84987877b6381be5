#pragma once

#include <string>

#include "platform/display/BitmapData.h"

namespace platform {

// Image work of the emulated photo library, safe on a worker thread.
struct LoadedPhoto {
    BitmapDataPtr bitmap;  // upright (EXIF orientation applied)
    int width = 0;         // upright size of the picture
    int height = 0;
    int orientation = 1;   // the EXIF orientation of the file
    std::string error;
};

LoadedPhoto loadPhoto(const std::string& path);

// A square thumbnail of `edge` pixels covering the picture (centred and
// cropped), upright. A JPEG is decoded at the smallest libjpeg-turbo scale
// still covering the edge, so a large photo never reaches memory whole.
// width and height are the whole picture's upright size.
LoadedPhoto loadPhotoThumbnail(const std::string& path, int edge);

// The picture's upright size and EXIF orientation from its file's headers,
// without its pixels (no bitmap); an error when they cannot be read.
LoadedPhoto measurePhoto(const std::string& path);

// Scale modes of a resize: 0 fit within, 1 cover (cropped to the target),
// 2 stretch. Never returns an empty bitmap; sizes are at least 1.
BitmapDataPtr scalePhoto(const BitmapData& source, int width, int height, int scaleMode);

// Fits (width, height) within (maxW, maxH) keeping the aspect ratio, never
// enlarging; a bound of 0 or less leaves that side free.
void fitWithin(int& width, int& height, int maxW, int maxH);

// Writes a PNG when the path ends in ".png", else a JPEG of that quality.
bool writePhoto(const BitmapData& bitmap, const std::string& path, int quality);

}  // namespace platform
