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
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    if (!sizeError)
        out.reserve(static_cast<std::size_t>(size));
    std::uint8_t buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) {
        error = systemReason(err);
        return false;
    }
    return true;
}

bool writeFileReplacing(const std::string& path, const Bytes& data, std::string& error)
{
    const std::string temp = temporaryNameFor(path);
    errno = 0;
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = systemReason(errno);
        return false;
    }
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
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
