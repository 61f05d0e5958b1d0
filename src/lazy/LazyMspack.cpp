// libmspack, loaded when an exchange file first needs expanding.
#include <mspack.h>

#include "lazy/LazyLibrary.h"

namespace {
snedar::lazy::LazyLibrary mspack("libmspack.so.0");
} // namespace

extern "C" {

struct msszdd_decompressor* mspack_create_szdd_decompressor(struct mspack_system* sys) {
    SNEDAR_LAZY_CALL(mspack, mspack_create_szdd_decompressor, nullptr, sys);
}
void mspack_destroy_szdd_decompressor(struct msszdd_decompressor* self) {
    SNEDAR_LAZY_CALL_REQUIRED(mspack, mspack_destroy_szdd_decompressor, self);
}

} // extern "C"
