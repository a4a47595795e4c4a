/*
 * Writes and reads a handheld resource database. The file holds a 78-byte header, then one 10-byte
 * entry per resource (type, ID, data offset), then two zero bytes, then the resources' data back
 * to back. databasePreamble builds the header and entries from sizes alone, so a caller can stream
 * the data after them; writeDatabase appends the data from memory instead. Reading either indexes
 * a file held in memory, returning spans into it, or reads only the header and entry list from an
 * open stream. Both ways share indexOf, which derives each size from the next entry's offset.
 */
#include "palmrc/database.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace palmrc {

namespace {

constexpr std::size_t databaseHeaderSize = 78;
constexpr std::size_t resourceEntrySize = 10;
constexpr std::size_t gapSize = 2;

std::uint32_t readLong(const std::uint8_t* b)
{
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
}

std::uint16_t readWord(const std::uint8_t* b)
{
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

void putType(Bytes& out, const ResourceType& type)
{
    out.insert(out.end(), type.begin(), type.end());
}

constexpr const char* truncatedHeader = "database header (or record count) is truncated";

// `list` holds the `count` entries after the header; each resource's data runs to the next one's
// offset, the last one's to the end of the file.
DatabaseIndex indexOf(const std::uint8_t* list, std::size_t count, std::uint64_t fileSize)
{
    DatabaseIndex index;
    // Data may not begin inside the header or the entry list. With 3 entries it must start at 78 +
    // 30 = 108 or later; the two-byte gap is not required when reading.
    const std::uint64_t listEnd = databaseHeaderSize + resourceEntrySize * count;
    index.resources.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* at = list + resourceEntrySize * i;
        ResourceEntry& r = index.resources[i];
        std::copy_n(at, 4, r.type.begin());
        r.id = readWord(at + 4);
        r.offset = readLong(at + 6);
    }
    for (std::size_t i = 0; i < count; ++i) {
        ResourceEntry& r = index.resources[i];
        // Sizes come from offsets. Entries at 108 and 150 in a 200-byte file get sizes 42 and 50.
        // Offsets must never decrease, and two equal offsets give a zero-size resource.
        const std::uint64_t end = i + 1 < count ? index.resources[i + 1].offset : fileSize;
        if (r.offset < listEnd || r.offset > end || end > fileSize) {
            index.error = "resource '" + typeText(r.type) + "' #" + std::to_string(r.id) + " has a bad data offset";
            index.resources.clear();
            return index;
        }
        r.size = static_cast<std::uint32_t>(end - r.offset);
    }
    index.ok = true;
    return index;
}

} // namespace

std::vector<ResourceView> viewsOf(const std::vector<Resource>& resources)
{
    std::vector<ResourceView> views;
    views.reserve(resources.size());
    for (const Resource& r : resources)
        views.push_back(ResourceView{r.type, r.id, r.data});
    return views;
}

bool databasePreamble(
    const DatabaseHeader& header, const std::vector<ResourceEntry>& resources, Bytes& out, std::string& error)
{
    // The resource count is stored in one 16-bit word of the header.
    if (resources.size() > std::numeric_limits<std::uint16_t>::max()) {
        error = "too many resources (" + std::to_string(resources.size()) + ")";
        return false;
    }
    // Every offset is a 32-bit value, so the whole file, data included, must fit in 32 bits.
    std::size_t total = databaseHeaderSize + resourceEntrySize * resources.size() + gapSize;
    for (const ResourceEntry& r : resources)
        total += r.size;
    if (total > std::numeric_limits<std::uint32_t>::max()) {
        error = "database too large (" + std::to_string(total) + " bytes)";
        return false;
    }

    out.clear();
    // Only the preamble is reserved, because the callers append the data themselves.
    out.reserve(databaseHeaderSize + resourceEntrySize * resources.size() + gapSize);
    // The handheld reads the name up to its NUL, which must be inside the 32-byte field.
    Bytes name(header.name.begin(), header.name.begin() + std::min<std::size_t>(header.name.size(), maxNameLength));
    // Cutting the name to maxNameLength and padding to one byte more keeps a terminating zero even
    // when the name is long.
    name.resize(maxNameLength + 1, 0);
    putBytes(out, name);
    putWord(out, header.attributes);
    putWord(out, header.version);
    putLong(out, header.created);
    putLong(out, header.modified);
    putLong(out, 0); // last backup
    putLong(out, 0); // modification number
    putLong(out, 0); // appInfo
    putLong(out, 0); // sortInfo
    putType(out, header.type);
    putType(out, header.creator);
    putLong(out, 0); // uniqueIDSeed
    putLong(out, 0); // next record list
    // With the 32-byte name field, this word lands at offset 76, which is where readDatabase and
    // readDatabaseIndex read the count.
    putWord(out, static_cast<std::uint32_t>(resources.size()));

    // The first data starts right after the entries and the gap, and each later resource starts
    // right after the previous one's size.
    std::size_t offset = databaseHeaderSize + resourceEntrySize * resources.size() + gapSize;
    for (const ResourceEntry& r : resources) {
        putType(out, r.type);
        putWord(out, r.id);
        putLong(out, static_cast<std::uint32_t>(offset));
        offset += r.size;
    }
    putZeros(out, gapSize);
    return true;
}

bool databasePreamble(
    const DatabaseHeader& header, const std::vector<ResourceView>& resources, Bytes& out, std::string& error)
{
    std::vector<ResourceEntry> entries;
    entries.reserve(resources.size());
    for (const ResourceView& r : resources) {
        // Checked per resource before the sizes are added up, because ResourceEntry keeps each
        // size in 32 bits.
        if (r.data.size() > std::numeric_limits<std::uint32_t>::max()) {
            error = "database too large (" + std::to_string(r.data.size()) + " bytes in one resource)";
            return false;
        }
        // Offset 0 is a placeholder: the other overload computes every offset from the sizes.
        entries.push_back(ResourceEntry{r.type, r.id, 0, static_cast<std::uint32_t>(r.data.size())});
    }
    return databasePreamble(header, entries, out, error);
}

bool writeDatabase(
    const DatabaseHeader& header, const std::vector<ResourceView>& resources, Bytes& out, std::string& error)
{
    if (!databasePreamble(header, resources, out, error))
        return false;
    for (const ResourceView& r : resources)
        out.insert(out.end(), r.data.begin(), r.data.end());
    return true;
}

ReadDatabaseResult readDatabase(const Bytes& file)
{
    ReadDatabaseResult result;
    if (file.size() < databaseHeaderSize) {
        result.error = truncatedHeader;
        return result;
    }
    const std::size_t count = readWord(file.data() + 76);
    // The announced count must fit in the file as entries before any of them is read.
    if (file.size() < databaseHeaderSize + resourceEntrySize * count) {
        result.error = truncatedHeader;
        return result;
    }
    DatabaseIndex index = indexOf(file.data() + databaseHeaderSize, count, file.size());
    if (!index.ok) {
        result.error = std::move(index.error);
        return result;
    }
    result.resources.reserve(count);
    // Each view is a span into `file`, so the result is valid only while `file` lives and is not
    // changed.
    for (const ResourceEntry& r : index.resources)
        result.resources.push_back(
            ResourceView{r.type, r.id, std::span<const std::uint8_t>(file.data() + r.offset, r.size)});
    result.ok = true;
    return result;
}

DatabaseIndex readDatabaseIndex(std::FILE* file)
{
    DatabaseIndex index;
    errno = 0;
    if (std::fseek(file, 0, SEEK_END) != 0) {
        index.error = std::strerror(errno);
        return index;
    }
    // The size is found by seeking to the end, and rewinding lets the header be read from offset
    // 0. A failed ftell (negative size) is reported like a short header.
    const long size = std::ftell(file);
    std::rewind(file);
    Bytes head(databaseHeaderSize);
    if (size < 0 || std::fread(head.data(), 1, databaseHeaderSize, file) != databaseHeaderSize) {
        index.error = truncatedHeader;
        return index;
    }
    const std::size_t count = readWord(head.data() + 76);
    // The entries are read straight after the header, since the stream position already follows
    // it.
    Bytes list(resourceEntrySize * count);
    if (std::fread(list.data(), 1, list.size(), file) != list.size()) {
        index.error = truncatedHeader;
        return index;
    }
    return indexOf(list.data(), count, static_cast<std::uint64_t>(size));
}

void sortResources(std::vector<ResourceView>& resources)
{
    // The sort is by type bytes, compared in order, then by ID. Resources with the same type and
    // ID keep their input order.
    std::stable_sort(resources.begin(), resources.end(), [](const ResourceView& a, const ResourceView& b) {
        if (a.type != b.type)
            return a.type < b.type;
        return a.id < b.id;
    });
}

} // namespace palmrc
