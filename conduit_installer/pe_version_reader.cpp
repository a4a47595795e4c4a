/*
 * Finds the fixed file version in a Portable Executable image held in a byte buffer. Image
 * performs bounds-checked little-endian reads. PeReader uses it to locate the section table and
 * the resource address, maps addresses to file offsets through the sections, and walks the
 * three-level resource tree (version type, then the first name, then the first language) down to
 * the version data. readFixedInfo then checks the VS_VERSIONINFO header and reads the two version
 * words. readHeaders must succeed before the other PeReader calls, because it sets the section
 * count, table position and resource address they rely on.
 */
#include "pe_version_reader.h"

#include <cstring>

namespace tsy {

namespace {

// Resource type 16 holds version information, 52 is the size of the fixed file information, and a
// set high bit in a directory entry's target marks a subdirectory rather than a data entry.
constexpr std::uint32_t versionResourceType = 16;
constexpr std::uint32_t fixedInfoSignature = 0xFEEF04BDu;
constexpr std::uint32_t fixedInfoSize = 52;
constexpr std::uint32_t subdirectoryFlag = 0x80000000u;

class Image {
public:
    Image(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    // The check is written as length <= size_ - offset so that a huge offset plus length cannot
    // wrap around.
    bool fits(std::size_t offset, std::size_t length) const { return offset <= size_ && length <= size_ - offset; }
    bool u16(std::size_t offset, std::uint32_t* value) const
    {
        if (!fits(offset, 2))
            return false;
        *value = data_[offset] | (data_[offset + 1] << 8);
        return true;
    }
    bool u32(std::size_t offset, std::uint32_t* value) const
    {
        if (!fits(offset, 4))
            return false;
        *value = std::uint32_t(data_[offset]) | (std::uint32_t(data_[offset + 1]) << 8)
            | (std::uint32_t(data_[offset + 2]) << 16) | (std::uint32_t(data_[offset + 3]) << 24);
        return true;
    }
    bool equals(std::size_t offset, const void* bytes, std::size_t length) const
    {
        return fits(offset, length) && std::memcmp(data_ + offset, bytes, length) == 0;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
};

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t virtualSize;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

class PeReader {
public:
    explicit PeReader(const Image& image) : image_(image) {}

    bool readHeaders()
    {
        std::uint32_t peOffset = 0;
        // The 32-bit value at 0x3c gives the offset of the PE signature.
        if (!image_.equals(0, "MZ", 2) || !image_.u32(0x3c, &peOffset))
            return false;
        if (!image_.equals(peOffset, "PE\0\0", 4))
            return false;
        const std::size_t coff = std::size_t(peOffset) + 4;
        std::uint32_t optionalSize = 0;
        // In the COFF header the section count is at +2 and the optional header size at +16, and
        // the optional header follows the 20-byte COFF header.
        if (!image_.u16(coff + 2, &sectionCount_) || !image_.u16(coff + 16, &optionalSize))
            return false;
        const std::size_t optional = coff + 20;
        std::uint32_t magic = 0;
        if (!image_.u16(optional, &magic))
            return false;
        std::size_t countField = 0;
        // The magic selects PE32 or PE32+, whose data directory count sits 92 or 108 bytes into
        // the optional header. Any other magic is refused.
        if (magic == 0x10b)
            countField = 92;
        else if (magic == 0x20b)
            countField = 108;
        else
            return false;
        std::uint32_t directoryCount = 0;
        if (!image_.u32(optional + countField, &directoryCount) || directoryCount < 3)
            return false;
        // Data directories follow the count at 8 bytes each. The resource directory is the third
        // one (index 2), so at least 3 directories are needed and its 8 bytes must lie inside the
        // optional header.
        const std::size_t resourceDirectory = optional + countField + 4 + 2 * 8;
        if (resourceDirectory + 8 > optional + optionalSize)
            return false;
        if (!image_.u32(resourceDirectory, &resourceRva_))
            return false;
        sectionTable_ = optional + optionalSize;
        // An image without resources has a zero resource address and is refused.
        return resourceRva_ != 0;
    }

    // The file offset of length bytes at rva, when they lie in one section's file data.
    bool offsetOf(std::uint32_t rva, std::uint32_t length, std::size_t* offset) const
    {
        for (std::uint32_t i = 0; i < sectionCount_; ++i) {
            Section s{};
            // Section headers are 40 bytes long, with the virtual size at +8, the address at +12,
            // the raw size at +16 and the raw offset at +20.
            const std::size_t at = sectionTable_ + std::size_t(i) * 40;
            if (!image_.u32(at + 8, &s.virtualSize) || !image_.u32(at + 12, &s.virtualAddress)
                || !image_.u32(at + 16, &s.rawSize) || !image_.u32(at + 20, &s.rawOffset))
                return false;
            if (rva < s.virtualAddress)
                continue;
            const std::uint64_t within = std::uint64_t(rva) - s.virtualAddress;
            // Only bytes backed by file data count. Example: for a section at 0x1000 with 0x200
            // raw bytes, rva 0x10F0 with length 16 maps to rawOffset + 0xF0. With length 0x200 the
            // range would run past the raw data, so the next section is tried.
            if (within + length > s.rawSize)
                continue;
            const std::uint64_t fileOffset = std::uint64_t(s.rawOffset) + within;
            // A section that covers the bytes but points past the buffer ends the search with
            // failure, without trying other sections.
            if (!image_.fits(fileOffset, length))
                return false;
            *offset = std::size_t(fileOffset);
            return true;
        }
        return false;
    }

    bool readResource32(std::uint32_t offsetInResources, std::uint32_t* value) const
    {
        std::size_t at = 0;
        const std::uint64_t rva = std::uint64_t(resourceRva_) + offsetInResources;
        // Offsets in the resource tree are relative to the resource section. The sum is computed
        // in 64 bits and refused if it does not fit in 32.
        return rva + 4 <= 0xFFFFFFFFu && offsetOf(std::uint32_t(rva), 4, &at) && image_.u32(at, value);
    }

    // The entry of a resource directory with the given id, or its first entry when id is null.
    bool findEntry(std::uint32_t directory, const std::uint32_t* id, std::uint32_t* target) const
    {
        std::uint32_t counts = 0;
        if (!readResource32(directory + 12, &counts))
            return false;
        // The low 16 bits count the named entries and the high 16 bits the id entries. Example:
        // 0x00020001 gives 1 + 2 = 3 entries, each 8 bytes from +16, holding a name or id followed
        // by a target.
        const std::uint32_t total = (counts & 0xFFFF) + (counts >> 16);
        for (std::uint32_t i = 0; i < total; ++i) {
            const std::uint32_t entry = directory + 16 + i * 8;
            std::uint32_t name = 0;
            if (!readResource32(entry, &name) || !readResource32(entry + 4, target))
                return false;
            if (!id || name == *id)
                return true;
        }
        return false;
    }

    bool versionData(std::size_t* offset, std::uint32_t* size) const
    {
        std::uint32_t typeDirectory = 0;
        std::uint32_t nameDirectory = 0;
        std::uint32_t dataEntry = 0;
        // The type level must lead to a subdirectory, the name and language levels take their
        // first entry, and the last target must be a data entry with the high bit clear.
        if (!findEntry(0, &versionResourceType, &typeDirectory) || !(typeDirectory & subdirectoryFlag))
            return false;
        if (!findEntry(typeDirectory & ~subdirectoryFlag, nullptr, &nameDirectory)
            || !(nameDirectory & subdirectoryFlag))
            return false;
        if (!findEntry(nameDirectory & ~subdirectoryFlag, nullptr, &dataEntry) || (dataEntry & subdirectoryFlag))
            return false;
        std::uint32_t dataRva = 0;
        // A data entry holds the data's RVA and its size. That RVA is absolute, not relative to
        // the resources, so it goes straight to offsetOf.
        if (!readResource32(dataEntry, &dataRva) || !readResource32(dataEntry + 4, size))
            return false;
        return offsetOf(dataRva, *size, offset);
    }

private:
    // Only a reference is kept, so the Image must outlive the reader.
    const Image& image_;
    std::uint32_t sectionCount_ = 0;
    std::size_t sectionTable_ = 0;
    std::uint32_t resourceRva_ = 0;
};

// VS_VERSIONINFO: length, value length, type, the key "VS_VERSION_INFO" in UTF-16, padding to a
// 32-bit boundary, then the fixed file information.
bool readFixedInfo(
    const Image& image, std::size_t offset, std::uint32_t size, std::uint32_t* versionMs, std::uint32_t* versionLs)
{
    static const char key[] = "V\0S\0_\0V\0E\0R\0S\0I\0O\0N\0_\0I\0N\0F\0O\0\0";
    // The key starts after three 16-bit fields, at offset 6. It is 32 bytes long (16 UTF-16 units
    // with the terminator), so it ends at 38, which is padded to 40.
    constexpr std::size_t keyOffset = 6;
    constexpr std::size_t valueOffset = 40;
    std::uint32_t length = 0;
    std::uint32_t valueLength = 0;
    if (!image.u16(offset, &length) || !image.u16(offset + 2, &valueLength))
        return false;
    // The record must fit within the resource size and be long enough for the fixed info at offset
    // 40, which means 40 + 52 = 92 bytes.
    if (length > size || valueLength < fixedInfoSize || valueOffset + fixedInfoSize > length)
        return false;
    if (!image.equals(offset + keyOffset, key, sizeof key))
        return false;
    std::uint32_t signature = 0;
    // The two version words sit 8 and 12 bytes into the fixed info, after its signature and
    // structure version.
    return image.u32(offset + valueOffset, &signature) && signature == fixedInfoSignature
        && image.u32(offset + valueOffset + 8, versionMs) && image.u32(offset + valueOffset + 12, versionLs);
}

} // namespace

bool readPeFileVersion(const unsigned char* data, std::size_t size, std::uint32_t* versionMs, std::uint32_t* versionLs)
{
    const Image image(data, size);
    PeReader reader(image);
    std::size_t offset = 0;
    std::uint32_t length = 0;
    if (!reader.readHeaders() || !reader.versionData(&offset, &length))
        return false;
    return readFixedInfo(image, offset, length, versionMs, versionLs);
}

} // namespace tsy
