#pragma once

#include "palmrc/resource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace palmrc {

inline constexpr std::uint16_t kAttrResourceDb = 0x0001;
inline constexpr std::uint16_t kAttrHidden = 0x0100;
// 1996-05-16 11:14:40, the fixed stamp of a compiled .ro.
inline constexpr std::uint32_t kRoTimestamp = 0xADC0BEA0;

struct DatabaseHeader
{
    std::string name; // raw bytes, at most 32 are stored
    std::uint16_t attributes = kAttrResourceDb;
    std::uint16_t version = 1;
    std::uint32_t created = 0;
    std::uint32_t modified = 0;
    ResourceType type{};
    ResourceType creator{};
};

// The header, the resource list and the gap: everything before the resource data, which follows
// in list order. Fails (returns false) only when the resources cannot be addressed by the format.
bool databasePreamble(const DatabaseHeader& header, const std::vector<Resource>& resources, Bytes& out,
                      std::string& error);

// The whole file in memory: the preamble followed by the data.
bool writeDatabase(const DatabaseHeader& header, const std::vector<Resource>& resources, Bytes& out,
                   std::string& error);

// Writes the database file through writeFileReplacing, without assembling it in memory first.
bool saveDatabase(const std::string& path, const DatabaseHeader& header, const std::vector<Resource>& resources,
                  std::string& error);

struct ReadDatabaseResult
{
    bool ok = false;
    std::string error;
    std::vector<Resource> resources;
};

// Reads only the resource list and data; the header fields are not needed by anyone.
ReadDatabaseResult readDatabase(const Bytes& file);

// The .prc order: type bytes as unsigned, then numeric ID.
void sortResources(std::vector<Resource>& resources);

} // namespace palmrc
