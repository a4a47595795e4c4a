/*
 * Declares a compiled resource as a four-byte type code, a 16-bit ID and its data, with
 * conversions between type and text.
 */
#pragma once

#include "palmrc/bytes.h"

#include <array>
#include <cstdint>
#include <string>

namespace palmrc {

using ResourceType = std::array<std::uint8_t, 4>;

struct Resource {
    ResourceType type{};
    std::uint16_t id = 0;
    Bytes data;
};

ResourceType makeType(std::string_view fourBytes);
std::string typeText(const ResourceType& type);

} // namespace palmrc
