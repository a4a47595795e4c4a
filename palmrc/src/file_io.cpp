/*
 * Provides file helpers that report failures as text in `error` rather than through exceptions. A
 * file is replaced by writing a randomly named sibling, which is renamed over the target only once
 * both the writer and the close succeed, and removed otherwise. moveFileContent shifts a file's
 * leading bytes further along in place. PieceCopier copies byte ranges through one reusable 64 KiB
 * window that remembers which stream and which stretch it holds.
 */
#include "palmrc/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

namespace palmrc {

namespace {

std::string systemReason(int err)
{
    // An errno of 0 means the library gave no reason, so a generic message is used.
    return err != 0 ? std::strerror(err) : "Input/output error";
}

std::string temporaryNameFor(const std::string& path)
{
    std::random_device rd;
    // The temporary sits in the target's folder, so the final rename stays within one file system.
    // Its suffix is a random number below 1000000.
    return path + ".tmp" + std::to_string(rd() % 1000000);
}

} // namespace

std::FILE* openRegularFile(const std::string& path, std::string& error)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Only an existing path that is not a regular file is refused here. When status fails or the
    // path is missing, fopen below reports the system's reason.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return nullptr;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        error = systemReason(errno);
    return file;
}

bool writeFileReplacing(const std::string& path, const ContentWriter& write, std::string& error)
{
    const std::string temp = temporaryNameFor(path);
    errno = 0;
    std::FILE* f = std::fopen(temp.c_str(), "w+b");
    if (!f) {
        error = systemReason(errno);
        return false;
    }
    // Cleared so that, after the writer returns, an empty `error` means it gave no message and
    // errno is used instead.
    error.clear();
    bool ok = write(f, error);
    // errno is saved before fclose can change it. A failing close counts only when the writer had
    // succeeded, and then the close's errno becomes the reason.
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    std::error_code ec;
    if (ok) {
        // A single rename replaces the existing target, which keeps the target either wholly old
        // or wholly new.
        std::filesystem::rename(temp, path, ec);
        if (!ec)
            return true;
        error = ec.message();
    } else if (error.empty()) {
        error = systemReason(err);
    }
    // The temporary is removed after any failure, a failed rename included. A removal error is
    // ignored.
    std::filesystem::remove(temp, ec);
    return false;
}

bool moveFileContent(std::FILE* file, std::uint64_t size, std::uint64_t by, std::string& error)
{
    constexpr std::uint64_t chunk = 65536;
    // fseek takes a long, so the highest position written, size + by, must fit in one.
    if (size + by > static_cast<std::uint64_t>(LONG_MAX)) {
        error = "file too large";
        return false;
    }
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(std::min(size, chunk)));
    // The last piece first, so that nothing is overwritten before it has been read.
    for (std::uint64_t end = size; end > 0;) {
        // For example, with size 100000 and by 10, bytes 34464 to 100000 move to 34474 first, and
        // bytes 0 to 34464 then move to 10.
        const auto n = static_cast<std::size_t>(std::min(end, chunk));
        const std::uint64_t start = end - n;
        errno = 0;
        // Switching between reading and writing on one stream needs a positioning call in between,
        // which each fseek here provides.
        if (std::fseek(file, static_cast<long>(start), SEEK_SET) != 0 || std::fread(buffer.get(), 1, n, file) != n
            || std::fseek(file, static_cast<long>(start + by), SEEK_SET) != 0
            || std::fwrite(buffer.get(), 1, n, file) != n) {
            error = systemReason(errno);
            return false;
        }
        end = start;
    }
    return true;
}

bool PieceCopier::copy(std::FILE* in, std::uint64_t offset, std::uint64_t size, std::FILE* out, std::string& error)
{
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(windowSize);
    // A piece is served from the window only when it comes from the same stream and lies wholly
    // inside the held stretch. For example, with 1000 to 66536 held, 300 bytes at 1200 hit.
    const bool held = held_ == in && offset >= heldStart_ && offset + size <= heldStart_ + heldSize_;
    if (!held) {
        if (offset > static_cast<std::uint64_t>(LONG_MAX) || std::fseek(in, static_cast<long>(offset), SEEK_SET) != 0) {
            error = systemReason(errno);
            return false;
        }
        // Seeking moves the stream, so the held window no longer matches its position and is
        // forgotten.
        held_ = nullptr;
    }
    if (!held && size <= windowSize) {
        errno = 0;
        // A full window is read from the piece's offset so that later nearby pieces hit. Getting
        // fewer bytes near the end of the file is accepted as long as the piece itself was read.
        const std::size_t n = std::fread(buffer_.get(), 1, windowSize, in);
        if (n < size) {
            error = std::ferror(in) ? systemReason(errno) : "the file became shorter while it was read";
            return false;
        }
        held_ = in;
        heldStart_ = offset;
        heldSize_ = n;
    }
    if (held_ == in) {
        // Reached after a hit or a fresh fill; offset - heldStart_ is the piece's place in the
        // window.
        const std::uint8_t* piece = buffer_.get() + (offset - heldStart_);
        if (size > 0 && std::fwrite(piece, 1, static_cast<std::size_t>(size), out) != size) {
            error = systemReason(errno);
            return false;
        }
        return true;
    }
    // Larger than the buffer: passed through it piece by piece.
    while (size > 0) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size, windowSize));
        errno = 0;
        if (std::fread(buffer_.get(), 1, n, in) != n) {
            error = std::ferror(in) ? systemReason(errno) : "the file became shorter while it was read";
            return false;
        }
        if (std::fwrite(buffer_.get(), 1, n, out) != n) {
            error = systemReason(errno);
            return false;
        }
        size -= n;
    }
    return true;
}

} // namespace palmrc
