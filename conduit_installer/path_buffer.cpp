/*
 * Joins path pieces into fixed-size buffers and refuses any result that leaves no room for the
 * terminator.
 */
#include "path_buffer.h"

#include <cstring>

namespace tsy {

bool joinInto(char* out, std::size_t size, std::initializer_list<const char*> parts)
{
    if (size == 0)
        return false;
    std::size_t used = 0;
    for (const char* part : parts) {
        if (!part)
            continue;
        const std::size_t length = std::strlen(part);
        // Example: with size 4 and "ab" already copied (used 2), a part of length 1 fits but one
        // of length 2 does not.
        if (length >= size - used) {
            out[0] = '\0';
            return false;
        }
        std::memcpy(out + used, part, length);
        used += length;
    }
    out[used] = '\0';
    return true;
}

} // namespace tsy
