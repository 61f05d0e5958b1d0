/*
 * Checks decodeGif and gifToBmp against GIFs that the tests write themselves with giflib. writeGif
 * takes a formula for the palette index at each position, so the expected colour of a pixel can be
 * worked out from its coordinates. Decoded pictures are read back through rgbAt, while bitmaps are
 * compared byte by byte as loaded by readAll. The later tests cover what happens to the file at
 * the bitmap's name when it is a link or when the source cannot be decoded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <gif_lib.h>

#include "recipes/GifPicture.h"
#include "support/AppFolderBuilder.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;

namespace {

// A GIF of w x h pixels whose palette index at (x, y) is pixel(x, y); palette
// 0 red, 1 green, 2 blue, 3 black; transparent index 3 when asked.
template <class Pixel>
void writeGif(const std::string& path, int w, int h, bool interlace, bool transparent, Pixel pixel) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    // A failing ASSERT leaves just this helper, which must return void for that; the calling test
    // goes on.
    ASSERT_NE(gif, nullptr);
    GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    // The version goes into the file header, so it has to be set before the screen descriptor is
    // written. Graphics control extensions belong to GIF89a.
    EGifSetGifVersion(gif, true);
    ASSERT_EQ(EGifPutScreenDesc(gif, w, h, 2, 0, map), GIF_OK);
    if (transparent) {
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = 3;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext), GIF_OK);
    }
    // No local colour map is given, so the image uses the global palette written with the screen
    // descriptor.
    ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, w, h, interlace, nullptr), GIF_OK);
    std::vector<int> order;
    if (interlace) {
        // giflib writes rows in the order it is handed them, so the four interlace passes are laid
        // out here. For h = 9 they are rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7.
        for (int pass : {0, 1, 2, 3}) {
            static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int y = start[pass]; y < h; y += step[pass])
                order.push_back(y);
        }
    } else {
        for (int y = 0; y < h; ++y)
            order.push_back(y);
    }
    for (int y : order) {
        std::vector<GifPixelType> row(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x)
            row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(pixel(x, y));
        ASSERT_EQ(EGifPutLine(gif, row.data(), w), GIF_OK);
    }
    // giflib made its own copy of the map, so this one still belongs to the helper.
    GifFreeMapObject(map);
    ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::array<int, 3> rgbAt(const RgbImage& im, int x, int y) {
    // Pixels are three bytes each, top row first, with no padding. At width 3, pixel (2, 1) starts
    // at (1 * 3 + 2) * 3 = 15.
    const auto* p = &im.rgb[(static_cast<std::size_t>(y) * im.width + x) * 3];
    return {p[0], p[1], p[2]};
}

} // namespace

TEST(GifPicture, DecodesColoursInterlaceAndTransparencyOnWhite) {
    AppFolderBuilder app;
    const std::string gif = app.file("p.gif");
    // Nine rows make the first interlace pass write a second row, row 8.
    writeGif(gif, 3, 9, true, true, [](int x, int y) { return (x + y) % 4; });
    auto im = decodeGif(gif);
    ASSERT_TRUE(im);
    EXPECT_EQ(im->width, 3);
    EXPECT_EQ(im->height, 9);
    const std::array<std::array<int, 3>, 4> want = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(rgbAt(*im, x, y), want[static_cast<std::size_t>((x + y) % 4)]) << x << "," << y;
}

TEST(GifPicture, WritesABottomUpPaddedBitmap) {
    AppFolderBuilder app;
    const std::string gif = app.file("p.gif");
    writeGif(gif, 2, 2, false, false, [](int x, int y) { return y == 0 ? x : 2 + x; });
    auto im = gifToBmp(gif, app.file("temp.bmp"));
    ASSERT_TRUE(im);
    const std::string bmp = readAll(app.file("temp.bmp"));
    // 54 bytes are the 14-byte file header and the 40-byte info header. A row of two pixels takes
    // 6 bytes and is padded to 8.
    ASSERT_EQ(bmp.size(), 54u + 2 * 8);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24); // bits per pixel
    // First stored row is the bottom one: blue, black (B, G, R order), two bytes padding.
    EXPECT_EQ(bmp.substr(54, 8), std::string("\xFF\x00\x00\x00\x00\x00\x00\x00", 8));
    // The top row, red then green, follows at 54 + 8 = 62. The explicit lengths are needed because
    // the expected bytes contain zeros.
    EXPECT_EQ(bmp.substr(62, 6), std::string("\x00\x00\xFF\x00\xFF\x00", 6));
}

// A link planted at the bitmap's name is replaced, never written through.
TEST(GifPicture, BitmapNeverGoesThroughALink) {
    AppFolderBuilder app, outside;
    outside.bytes("victim", "keep");
    const std::string gif = app.file("p.gif");
    writeGif(gif, 2, 2, false, false, [](int x, int) { return x; });
    std::filesystem::create_symlink(outside.file("victim"), app.file("temp.bmp"));
    ASSERT_TRUE(gifToBmp(gif, app.file("temp.bmp")));
    // Reading follows links, so the "BM" check below would also pass on an overwritten victim;
    // both checks are needed.
    EXPECT_EQ(outside.read("victim"), "keep");
    EXPECT_EQ(readAll(app.file("temp.bmp")).substr(0, 2), "BM");
}

TEST(GifPicture, TruncatedOrForeignFilesGiveNothingAndLeaveTheBitmap) {
    AppFolderBuilder app;
    const std::string gif = app.file("p.gif");
    writeGif(gif, 40, 40, false, false, [](int x, int y) { return (x * y) % 3; });
    const std::string whole = readAll(gif);
    // The cut file keeps its GIF signature, so it is the missing data that must make it fail,
    // unlike the plain text file.
    app.bytes("cut.gif", whole.substr(0, whole.size() / 2));
    app.bytes("text.gif", "not a picture at all");
    app.bytes("temp.bmp", "old");
    EXPECT_FALSE(gifToBmp(app.file("cut.gif"), app.file("temp.bmp")));
    EXPECT_FALSE(gifToBmp(app.file("text.gif"), app.file("temp.bmp")));
    EXPECT_FALSE(gifToBmp(app.file("none.gif"), app.file("temp.bmp")));
    EXPECT_EQ(app.read("temp.bmp"), "old");
}
