#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace palmrc {

// Opens a file for reading only when it is a regular file: a folder, a FIFO or a device is refused
// before it is opened, since opening or reading one may never end. nullptr with `error` set otherwise
// ("not a regular file", or the system's reason).
std::FILE* openRegularFile(const std::string& path, std::string& error);

// Writes the file through a temporary file in the same folder, so the target is either the complete
// new content or left as it was. `write` returns false (with `error` set, or errno for the system's
// reason, such as "No space left on device") to give up. The file is open for reading too.
using ContentWriter = std::function<bool(std::FILE* out, std::string& error)>;
bool writeFileReplacing(const std::string& path, const ContentWriter& write, std::string& error);

// Moves the first `size` bytes of `file` `by` bytes further, making room before them.
bool moveFileContent(std::FILE* file, std::uint64_t size, std::uint64_t by, std::string& error);

// Copies pieces of files to `out` through one small buffer that keeps the last stretch read, so
// that pieces lying near each other cost one read.
class PieceCopier {
public:
    bool copy(std::FILE* in, std::uint64_t offset, std::uint64_t size, std::FILE* out, std::string& error);

private:
    static constexpr std::size_t windowSize = 65536;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::FILE* held_ = nullptr;
    std::uint64_t heldStart_ = 0;
    std::size_t heldSize_ = 0;
};

} // namespace palmrc
