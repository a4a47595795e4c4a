// The navigation table ('fnav') of a form: read back, and written as the compiler writes it.
#include "palmrc/form_decoder.h"

namespace palmrc {

namespace {

// The header takes 20 bytes: the version, the entry count, the header size and the entry size as
// words, the initial state as a long, three object IDs and a trailing zero word.
constexpr std::size_t navigationHeaderSize = 20;
constexpr std::size_t navigationEntrySize = 8;
// decodeNavigation refuses an entry whose flags set any bit outside this mask.
constexpr int entryFlags = 0x8003; // skip, force interaction, big button

// Reads a big-endian 16-bit word, so bytes 0x01 0x02 give 258; the caller must already have
// checked that at + 1 is inside data.
int wordAt(std::span<const std::uint8_t> data, std::size_t at)
{
    return data[at] << 8 | data[at + 1];
}

// The result carries only the error text; the navigation in it is left as constructed.
NavigationDecodeResult navigationFailure(std::string error)
{
    NavigationDecodeResult result;
    result.error = std::move(error);
    return result;
}

} // namespace

// Writes the header words in the same order decodeNavigation reads them, then four words per
// entry: object ID, flags, above and below.
void encodeNavigation(const Navigation& navigation, Bytes& out)
{
    putWord(out, 1); // version
    putWord(out, static_cast<std::uint32_t>(navigation.entries.size()));
    putWord(out, navigationHeaderSize);
    putWord(out, navigationEntrySize);
    putLong(out, navigation.initialState);
    putWord(out, static_cast<std::uint32_t>(navigation.initialObjectId));
    putWord(out, static_cast<std::uint32_t>(navigation.jumpObjectId));
    putWord(out, static_cast<std::uint32_t>(navigation.bottomLeftObjectId));
    // This is the reserved header word, which decodeNavigation requires to be zero.
    putWord(out, 0);
    for (const NavigationEntry& e : navigation.entries) {
        putWord(out, static_cast<std::uint32_t>(e.objectId));
        putWord(out, static_cast<std::uint32_t>(e.flags));
        putWord(out, static_cast<std::uint32_t>(e.aboveId));
        putWord(out, static_cast<std::uint32_t>(e.belowId));
    }
}

NavigationDecodeResult decodeNavigation(std::span<const std::uint8_t> data)
{
    // Checking the size first keeps every header read below, up to offset 19, inside the data.
    if (data.size() < navigationHeaderSize)
        return navigationFailure(
            "The navigation table has " + std::to_string(data.size()) + " bytes; its header alone takes 20");
    if (wordAt(data, 0) != 1)
        return navigationFailure(
            "The navigation table has version " + std::to_string(wordAt(data, 0)) + "; the compiler writes version 1");
    // Only the exact header and entry sizes and a zero reserved word are accepted, so a table with
    // another layout is refused rather than misread.
    if (wordAt(data, 4) != static_cast<int>(navigationHeaderSize)
        || wordAt(data, 6) != static_cast<int>(navigationEntrySize) || wordAt(data, 18) != 0)
        return navigationFailure("The navigation table's header is not one the compiler writes");
    const auto count = static_cast<std::size_t>(wordAt(data, 2));
    // The size must match exactly, so trailing bytes fail too: three entries need 20 + 8 * 3 = 44
    // bytes. This also keeps every entry read in the loop in range.
    if (data.size() != navigationHeaderSize + navigationEntrySize * count)
        return navigationFailure("The navigation table has " + std::to_string(data.size()) + " bytes; its "
            + std::to_string(count) + " entries take "
            + std::to_string(navigationHeaderSize + navigationEntrySize * count));

    NavigationDecodeResult result;
    Navigation& n = result.navigation;
    // The initial state is rebuilt from two words with the high word first, so 0x0001 followed by
    // 0x0002 gives 0x00010002.
    n.initialState = static_cast<std::uint32_t>(wordAt(data, 8)) << 16 | static_cast<std::uint32_t>(wordAt(data, 10));
    n.initialObjectId = wordAt(data, 12);
    n.jumpObjectId = wordAt(data, 14);
    n.bottomLeftObjectId = wordAt(data, 16);
    n.entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = navigationHeaderSize + navigationEntrySize * i;
        // Any bit outside skip, force interaction and big button makes the whole decode fail.
        if ((wordAt(data, at + 2) & ~entryFlags) != 0)
            return navigationFailure(
                "Entry " + std::to_string(i) + " of the navigation table has flags the compiler never writes");
        n.entries.push_back(
            NavigationEntry{wordAt(data, at), wordAt(data, at + 2), wordAt(data, at + 4), wordAt(data, at + 6)});
    }
    result.ok = true;
    return result;
}

} // namespace palmrc
