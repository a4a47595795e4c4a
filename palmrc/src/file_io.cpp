#include "palmrc/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace palmrc {

namespace {

std::string systemReason(int err) { return err != 0 ? std::strerror(err) : "Input/output error"; }

std::string temporaryNameFor(const std::string& path)
{
    std::random_device rd;
    return path + ".tmp" + std::to_string(rd() % 1000000);
}

} // namespace

bool readWholeFile(const std::string& path, Bytes& out, std::string& error)
{
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = systemReason(errno);
        return false;
    }
    out.clear();
    // Read straight into place: the expected size first, then whatever else the file holds.
    std::error_code sizeError;
    const auto expected = std::filesystem::file_size(path, sizeError);
    std::size_t filled = 0;
    std::size_t capacity = sizeError ? 65536 : static_cast<std::size_t>(expected) + 1;
    for (;;) {
        out.resize(capacity);
        const std::size_t n = std::fread(out.data() + filled, 1, capacity - filled, f);
        filled += n;
        if (filled < capacity)
            break;
        capacity *= 2;
    }
    out.resize(filled);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) {
        error = systemReason(err);
        return false;
    }
    return true;
}

bool writeFileReplacing(const std::string& path, const std::vector<std::span<const std::uint8_t>>& pieces,
                        std::string& error)
{
    const std::string temp = temporaryNameFor(path);
    errno = 0;
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = systemReason(errno);
        return false;
    }
    bool ok = true;
    for (const std::span<const std::uint8_t> piece : pieces)
        ok = ok && (piece.empty() || std::fwrite(piece.data(), 1, piece.size(), f) == piece.size());
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temp, path, ec);
        if (!ec)
            return true;
        error = ec.message();
    } else {
        error = systemReason(err);
    }
    std::filesystem::remove(temp, ec);
    return false;
}

} // namespace palmrc
