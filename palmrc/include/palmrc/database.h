#pragma once

#include "palmrc/resource.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace palmrc {

inline constexpr std::uint16_t attrResourceDb = 0x0001;
inline constexpr std::uint16_t attrHidden = 0x0100;
// 1996-05-16 11:14:40, the fixed stamp of a compiled .ro.
inline constexpr std::uint32_t roTimestamp = 0xADC0BEA0;

// The name field holds 32 bytes, the last of which is the terminating NUL.
inline constexpr std::size_t maxNameLength = 31;

struct DatabaseHeader {
    std::string name; // raw bytes, at most maxNameLength are stored
    std::uint16_t attributes = attrResourceDb;
    std::uint16_t version = 1;
    std::uint32_t created = 0;
    std::uint32_t modified = 0;
    ResourceType type{};
    ResourceType creator{};
};

// A resource whose data lives elsewhere (in a Resource, or in a database file read into memory),
// so that building a database copies no resource data.
struct ResourceView {
    ResourceType type{};
    std::uint16_t id = 0;
    std::span<const std::uint8_t> data;
};

std::vector<ResourceView> viewsOf(const std::vector<Resource>& resources);

// A resource known by where its data lies in a database file, so that big files need not be read
// into memory: their data can be copied piece by piece.
struct ResourceEntry {
    ResourceType type{};
    std::uint16_t id = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// The header, the resource list and the gap: everything before the resource data, which follows
// in list order. Fails (returns false) only when the resources cannot be addressed by the format.
bool databasePreamble(
    const DatabaseHeader& header, const std::vector<ResourceEntry>& resources, Bytes& out, std::string& error);
bool databasePreamble(
    const DatabaseHeader& header, const std::vector<ResourceView>& resources, Bytes& out, std::string& error);

// The whole file in memory.
bool writeDatabase(
    const DatabaseHeader& header, const std::vector<ResourceView>& resources, Bytes& out, std::string& error);

struct ReadDatabaseResult {
    bool ok = false;
    std::string error;
    std::vector<ResourceView> resources; // views into the file given to readDatabase
};

// Reads only the resource list; the header fields are not needed by anyone.
ReadDatabaseResult readDatabase(const Bytes& file);

struct DatabaseIndex {
    bool ok = false;
    std::string error;
    std::vector<ResourceEntry> resources;
};

// Reads the resource list of an open database file, checked as readDatabase checks it.
DatabaseIndex readDatabaseIndex(std::FILE* file);

// The .prc order: type bytes as unsigned, then numeric ID. Stable for equal keys.
void sortResources(std::vector<ResourceView>& resources);

} // namespace palmrc
