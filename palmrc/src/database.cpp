#include "palmrc/database.h"

#include "palmrc/file_io.h"

#include <algorithm>
#include <limits>

namespace palmrc {

namespace {

constexpr std::size_t kHeaderSize = 78;
constexpr std::size_t kEntrySize = 10;
constexpr std::size_t kGapSize = 2;

std::uint32_t readLong(const Bytes& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

std::uint16_t readWord(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

void putType(Bytes& out, const ResourceType& type) { out.insert(out.end(), type.begin(), type.end()); }

constexpr const char* kTruncated = "database header (or record count) is truncated";

} // namespace

std::vector<ResourceView> viewsOf(const std::vector<Resource>& resources)
{
    std::vector<ResourceView> views;
    views.reserve(resources.size());
    for (const Resource& r : resources)
        views.push_back(ResourceView{r.type, r.id, r.data});
    return views;
}

bool databasePreamble(const DatabaseHeader& header, const std::vector<ResourceView>& resources, Bytes& out,
                      std::string& error)
{
    if (resources.size() > std::numeric_limits<std::uint16_t>::max()) {
        error = "too many resources (" + std::to_string(resources.size()) + ")";
        return false;
    }
    std::size_t total = kHeaderSize + kEntrySize * resources.size() + kGapSize;
    for (const ResourceView& r : resources)
        total += r.data.size();
    if (total > std::numeric_limits<std::uint32_t>::max()) {
        error = "database too large (" + std::to_string(total) + " bytes)";
        return false;
    }

    out.clear();
    out.reserve(kHeaderSize + kEntrySize * resources.size() + kGapSize);
    Bytes name(header.name.begin(), header.name.end());
    name.resize(32, 0);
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
    putLong(out, 0); // unique ID seed
    putLong(out, 0); // next record list
    putWord(out, static_cast<std::uint32_t>(resources.size()));

    std::size_t offset = kHeaderSize + kEntrySize * resources.size() + kGapSize;
    for (const ResourceView& r : resources) {
        putType(out, r.type);
        putWord(out, r.id);
        putLong(out, static_cast<std::uint32_t>(offset));
        offset += r.data.size();
    }
    putZeros(out, kGapSize);
    return true;
}

bool writeDatabase(const DatabaseHeader& header, const std::vector<ResourceView>& resources, Bytes& out,
                   std::string& error)
{
    if (!databasePreamble(header, resources, out, error))
        return false;
    for (const ResourceView& r : resources)
        out.insert(out.end(), r.data.begin(), r.data.end());
    return true;
}

bool saveDatabase(const std::string& path, const DatabaseHeader& header, const std::vector<ResourceView>& resources,
                  std::string& error)
{
    Bytes preamble;
    if (!databasePreamble(header, resources, preamble, error))
        return false;
    std::vector<std::span<const std::uint8_t>> pieces{preamble};
    for (const ResourceView& r : resources)
        pieces.push_back(r.data);
    return writeFileReplacing(path, pieces, error);
}

ReadDatabaseResult readDatabase(const Bytes& file)
{
    ReadDatabaseResult result;
    if (file.size() < kHeaderSize) {
        result.error = kTruncated;
        return result;
    }
    const std::size_t count = readWord(file, 76);
    const std::size_t listEnd = kHeaderSize + kEntrySize * count;
    if (file.size() < listEnd) {
        result.error = kTruncated;
        return result;
    }
    std::vector<std::size_t> offsets;
    offsets.reserve(count);
    result.resources.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + kEntrySize * i;
        ResourceView r;
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), 4, r.type.begin());
        r.id = readWord(file, at + 4);
        offsets.push_back(readLong(file, at + 6));
        result.resources.push_back(r);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t begin = offsets[i];
        const std::size_t end = i + 1 < count ? offsets[i + 1] : file.size();
        if (begin < listEnd || begin > end || end > file.size()) {
            result.error = "resource '" + typeText(result.resources[i].type) + "' #" +
                           std::to_string(result.resources[i].id) + " has a bad data offset";
            result.resources.clear();
            return result;
        }
        result.resources[i].data = std::span<const std::uint8_t>(file.data() + begin, end - begin);
    }
    result.ok = true;
    return result;
}

void sortResources(std::vector<ResourceView>& resources)
{
    std::stable_sort(resources.begin(), resources.end(), [](const ResourceView& a, const ResourceView& b) {
        if (a.type != b.type)
            return a.type < b.type;
        return a.id < b.id;
    });
}

} // namespace palmrc
