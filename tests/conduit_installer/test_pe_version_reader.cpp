// The bounds-checked reader of PE version records, on the fixtures and on damaged copies.
#include "harness.h"
#include "palm_world.h"
#include "pe_version_reader.h"

#include <fstream>
#include <iterator>
#include <vector>

using namespace tsytest;

namespace {

std::vector<unsigned char> readFixture(const char* name)
{
    std::ifstream in(fixturesFolder() / name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TSY_TEST(peReaderFindsTheFixedFileVersion)
{
    struct Case {
        const char* fixture;
        bool found;
        uint32_t ms;
        uint32_t ls;
    };
    const Case cases[] = {
        {"hotsync-3.0.1.5.exe", true, 0x00030000, 0x00010005},
        {"hotsync-3.0.2.0.exe", true, 0x00030000, 0x00020000},
        {"hotsync-4.0.0.0.exe", true, 0x00040000, 0x00000000}, // a 64-bit (PE32+) image
        {"hotsync-no-version.exe", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes = readFixture(c.fixture);
        CHECK(!bytes.empty());
        uint32_t ms = 0;
        uint32_t ls = 0;
        CHECK_EQ(tsy::readPeFileVersion(bytes.data(), bytes.size(), &ms, &ls), c.found);
        if (c.found) {
            CHECK_EQ(ms, c.ms);
            CHECK_EQ(ls, c.ls);
        }
    }
}

TSY_TEST(peReaderSurvivesTruncatedAndDamagedImages)
{
    std::vector<unsigned char> bytes = readFixture("hotsync-3.0.2.0.exe");
    uint32_t ms = 0;
    uint32_t ls = 0;
    // Cut short anywhere before the version data, the record cannot be found.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::vector<unsigned char> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        if (tsy::readPeFileVersion(prefix.data(), prefix.size(), &ms, &ls))
            CHECK_EQ(ms, 0x00030000u);
    }
    // Any single damaged byte gives either no record or some record, never a read outside the image.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const unsigned char kept = bytes[at];
        for (unsigned char damage : {0x00, 0xFF, 0x80}) {
            bytes[at] = damage;
            tsy::readPeFileVersion(bytes.data(), bytes.size(), &ms, &ls);
        }
        bytes[at] = kept;
    }
    CHECK(tsy::readPeFileVersion(bytes.data(), bytes.size(), &ms, &ls));
}
