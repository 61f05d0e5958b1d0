// A picture file of any bytes: a decoded picture has the size it claims and
// a bitmap that holds exactly its pixels; a file that does not decode leaves
// temp.bmp as it was.
#include "FuzzSupport.h"
#include "recipes/GifPicture.h"

using namespace snedar;
using namespace snedar::fuzz;

namespace {

std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    put("p.gif", {reinterpret_cast<const char*>(data), size});
    put("temp.bmp", "old");
    auto image = gifToBmp(path("p.gif"), path("temp.bmp"));
    const std::string bmp = slurp("temp.bmp");
    if (!image) {
        FUZZ_CHECK(bmp == "old");
        return 0;
    }
    FUZZ_CHECK(image->width > 0 && image->height > 0);
    const std::size_t w = static_cast<std::size_t>(image->width), h = static_cast<std::size_t>(image->height);
    FUZZ_CHECK(image->rgb.size() == w * h * 3);
    const std::size_t row = (w * 3 + 3) & ~std::size_t{3};
    FUZZ_CHECK(bmp.size() == 54 + row * h);
    FUZZ_CHECK(bmp[0] == 'B' && bmp[1] == 'M' && le32(bmp, 2) == bmp.size() && le32(bmp, 10) == 54);
    FUZZ_CHECK(le32(bmp, 18) == w && le32(bmp, 22) == h);
    for (std::size_t y = 0; y < h; ++y) {
        const char* line = bmp.data() + 54 + (h - 1 - y) * row;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* px = &image->rgb[(y * w + x) * 3];
            FUZZ_CHECK(static_cast<std::uint8_t>(line[x * 3]) == px[2]);
            FUZZ_CHECK(static_cast<std::uint8_t>(line[x * 3 + 1]) == px[1]);
            FUZZ_CHECK(static_cast<std::uint8_t>(line[x * 3 + 2]) == px[0]);
        }
    }
    return 0;
}
