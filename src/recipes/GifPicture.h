#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace snedar {

// A decoded picture: rows top to bottom, three bytes (R, G, B) per pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The first frame of a GIF file over its logical screen, transparent pixels
// on white; nothing for a file that is missing, truncated or no GIF.
std::optional<RgbImage> decodeGif(const std::string& gifPath);

// Writes the picture as an uncompressed 24-bit Windows bitmap.
bool writeBmp24(const std::string& bmpPath, const RgbImage& image);

// Decodes gifPath into bmpPath (the application folder's temp.bmp); the size
// of the picture, or nothing (bmpPath untouched) when it cannot be decoded.
std::optional<RgbImage> gifToBmp(const std::string& gifPath, const std::string& bmpPath);

} // namespace snedar
