/*
 * Converts between a four-byte resource type and text. makeType copies at most four bytes and
 * leaves the rest zero; typeText returns all four bytes.
 */
#include "palmrc/resource.h"

namespace palmrc {

ResourceType makeType(std::string_view fourBytes)
{
    ResourceType type{};
    for (std::size_t i = 0; i < type.size() && i < fourBytes.size(); ++i)
        type[i] = static_cast<std::uint8_t>(fourBytes[i]);
    return type;
}

std::string typeText(const ResourceType& type)
{
    return std::string(type.begin(), type.end());
}

} // namespace palmrc
