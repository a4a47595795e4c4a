/*
 * Hands out the platform in use: a replacement given to setPlatform, otherwise one static native
 * instance.
 */
#include "platform.h"

#include "native_platform.h"

namespace tsy {

namespace {
NativePlatform nativeInstance;
Platform* current = nullptr;
} // namespace

Platform& platform()
{
    return current ? *current : nativeInstance;
}

void setPlatform(Platform* replacement)
{
    current = replacement;
}

} // namespace tsy
