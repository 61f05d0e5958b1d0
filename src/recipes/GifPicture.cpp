/*
 * Turns the first frame of a GIF into a 24-bit Windows bitmap. giflib loads the whole file, the
 * palette indices of the frame are painted over a white canvas the size of the logical screen, and
 * the canvas is kept as top-down RGB rows. The writer then builds the complete bitmap in memory,
 * rows reversed and channels swapped, before it hands the bytes over for one atomic write.
 * Decoding must succeed before anything is written, so a bad GIF leaves the old bitmap alone.
 */
#include "recipes/GifPicture.h"

#include "common/AtomicWrite.h"

#include <cstdio>
#include <memory>

#include <gif_lib.h>

namespace snedar {
namespace {

// Larger logical screens are no recipe picture; refusing them bounds memory.
constexpr int kMaxSide = 8192;

// Deleter for the unique_ptr in decodeGif, so that each early return there closes the file and
// frees its frames. The close error is dropped because the pixels have been copied by then or
// given up.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Emits the low byte first whatever the byte order of the host, as the bitmap format demands:
// 0x1234 becomes 34 12.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::optional<RgbImage> decodeGif(const std::string& gifPath) {
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(gifPath.c_str(), &error));
    if (!gif)
        return std::nullopt;
    if (DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1)
        return std::nullopt;
    const SavedImage& frame = gif->SavedImages[0];
    const GifImageDesc& desc = frame.ImageDesc;
    // A colour table of the frame itself takes precedence over the one shared by the file; a GIF
    // with neither has no colours to paint with and is refused.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !frame.RasterBits || desc.Width <= 0 || desc.Height <= 0)
        return std::nullopt;

    RgbImage image;
    // A logical screen without a size is replaced by the extent of the frame: Left 10 and Width 50
    // give a canvas 60 wide.
    image.width = gif->SWidth > 0 ? gif->SWidth : desc.Left + desc.Width;
    image.height = gif->SHeight > 0 ? gif->SHeight : desc.Top + desc.Height;
    if (image.width > kMaxSide || image.height > kMaxSide || image.width <= 0 || image.height <= 0)
        return std::nullopt;
    image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0xFF);

    GraphicsControlBlock gcb{};
    // A zeroed block would name palette index 0 as transparent. NO_TRANSPARENT_COLOR equals no
    // raster byte, so a frame without transparency paints index 0 like the others.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif.get(), 0, &gcb);

    for (int y = 0; y < desc.Height; ++y) {
        const int sy = desc.Top + y;
        // The frame may reach beyond the logical screen. Rows and columns outside are clipped,
        // otherwise the write below would leave the buffer.
        if (sy < 0 || sy >= image.height)
            continue;
        for (int x = 0; x < desc.Width; ++x) {
            const int sx = desc.Left + x;
            if (sx < 0 || sx >= image.width)
                continue;
            const int index = frame.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
            // An index past the end of the palette is treated like a transparent one: the pixel
            // stays white and Colors is not read out of range.
            if (index == gcb.TransparentColor || index >= map->ColorCount)
                continue;
            const GifColorType& c = map->Colors[index];
            auto* px = &image.rgb[(static_cast<std::size_t>(sy) * image.width + sx) * 3];
            px[0] = c.Red;
            px[1] = c.Green;
            px[2] = c.Blue;
        }
    }
    return image;
}

// Expects image.rgb to hold width * height * 3 bytes. The pixels start at offset 54, after a
// 14-byte file header and a 40-byte info header.
bool writeBmp24(const std::string& bmpPath, const RgbImage& image) {
    // Bitmap rows are padded to a multiple of four bytes: width 5 needs 15, and (15 + 3) & ~3
    // gives 16, so one zero byte follows each row.
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowSize * static_cast<std::uint32_t>(image.height);
    std::vector<std::uint8_t> out;
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40); // BITMAPINFOHEADER
    put32(out, static_cast<std::uint32_t>(image.width));
    put32(out, static_cast<std::uint32_t>(image.height)); // positive: rows bottom up
    put16(out, 1);
    put16(out, 24);
    put32(out, 0); // no compression
    put32(out, pixelBytes);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        const auto* row = &image.rgb[static_cast<std::size_t>(y) * image.width * 3];
        for (int x = 0; x < image.width; ++x) {
            // The format stores blue, green, red, the reverse of the order in RgbImage.
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3]);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.width) * 3; pad < rowSize; ++pad)
            out.push_back(0);
    }
    // A new file takes the name: a link planted there is replaced, never written through,
    // and the picture window never reads half a picture.
    return atomicWriteBytes(bmpPath, std::string(out.begin(), out.end())).ok;
}

std::optional<RgbImage> gifToBmp(const std::string& gifPath, const std::string& bmpPath) {
    auto image = decodeGif(gifPath);
    if (!image || !writeBmp24(bmpPath, *image))
        return std::nullopt;
    return image;
}

} // namespace snedar
