// build-prc: collects the resources of .ro files into a Palm resource database (.prc).
#include "command_line.h"
#include "palmrc/cp1252.h"
#include "palmrc/database.h"
#include "palmrc/file_io.h"
#include "palmrc/palm_time.h"

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* usageText
    = "Usage: build-prc [-t TYPE] [--hidden] [--no-check-resources] [--] OUTPUT.prc NAME CREATOR FILE.ro...\n"
      "Builds a resource database named NAME (converted to windows-1252) from the resources of the\n"
      "given .ro files, sorted by type and ID.\n";

// Filled by readCommandLine. The type defaults to "appl". The type and the creator are each
// checked to be exactly four bytes, since size() counts bytes and not characters.
struct Options {
    std::string type = "appl";
    bool hidden = false;
    bool checkResources = true;
    std::string output;
    std::string name;
    std::string creator;
    std::vector<std::string> inputs;
};

void printVersion()
{
    std::cout << "build-prc " TESSALY_VERSION
                 " - Tessaly's compiler for the designer's script subset: the database builder\n";
}

// Compares the last four bytes, folding only ASCII capitals to lower case, so "OUT.PRC" passes and
// "out.prc.bak" fails. A path shorter than four bytes fails outright.
bool endsWithPrc(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
        [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return tail == ".prc";
}

// A resource and the input file its data is copied from.
struct Input {
    palmrc::ResourceEntry entry;
    // An index into the files vector built by readInputs. It is set to files.size() - 1 when the
    // entry is read, so it names the input still open for the copy.
    std::size_t file = 0;
};

// Packs the type bytes big-endian and then the ID below them. For a four-byte type T0..T3 and ID
// 1, the key is T0<<40 | T1<<32 | T2<<24 | T3<<16 | 1. Comparing keys therefore compares the type
// bytes as unsigned in order and then the ID, as long as the ID fits in 16 bits.
std::uint64_t keyOf(const Input& r)
{
    std::uint64_t key = 0;
    for (std::uint8_t b : r.entry.type)
        key = (key << 8) | b;
    return (key << 16) | r.entry.id;
}

// Within one file a later copy replaces an earlier one; across files the first one stays.
void addFile(std::vector<Input>& all, std::set<std::uint64_t>& seen, std::vector<Input> fromFile,
    const std::string& program, const std::string& file)
{
    // The map keeps each key's first slot in own. A later copy overwrites that slot, so it takes
    // the first copy's position but brings its own offset and size. For example, A@10, B, A@50
    // becomes [A@50, B].
    std::vector<Input> own;
    std::map<std::uint64_t, std::size_t> ownIndex;
    for (Input& r : fromFile) {
        const auto [it, added] = ownIndex.emplace(keyOf(r), own.size());
        if (added)
            own.push_back(std::move(r));
        else
            own[it->second] = std::move(r);
    }
    for (Input& r : own) {
        // seen spans every file read so far, and the insert both tests and records the key. The
        // file's own duplicates were already collapsed above, so only a clash with an earlier file
        // reaches the warning.
        if (!seen.insert(keyOf(r)).second) {
            std::cerr << program << ": warning: " << file << ": resource '" << palmrc::typeText(r.entry.type) << "' #"
                      << r.entry.id << " was already read from an earlier file; ignored\n";
            continue;
        }
        all.push_back(std::move(r));
    }
}

// Reads the options and the files; an exit code when the program is to stop here (help, version,
// a usage error).
std::optional<int> readCommandLine(int argc, char** argv, const std::string& name, Options& opt)
{
    // Built with the name the caller passes in (argv[0]), so usage errors name the program as it
    // was invoked.
    const palmrc::tools::Program program{name, usageText, printVersion};
    using palmrc::tools::OptionRead;
    const auto option = [&](const std::string& arg, palmrc::tools::Arguments& rest) {
        if (arg == "-t" || arg == "--type") {
            // Takes the next argument as the value even when it starts with '-'. Only the end of
            // the command line refuses it.
            const std::optional<std::string> type = rest.take();
            if (!type) {
                palmrc::tools::usageError(program, arg + " needs a database type");
                return OptionRead::Refused;
            }
            opt.type = *type;
        } else if (arg.rfind("--type=", 0) == 0) {
            // The text after "--type=". An empty value becomes an empty type, which the
            // four-character check below rejects.
            opt.type = arg.substr(7);
        } else if (arg == "--hidden") {
            opt.hidden = true;
        } else if (arg == "--no-check-resources") {
            opt.checkResources = false;
        } else {
            return OptionRead::Unknown;
        }
        return OptionRead::Taken;
    };
    std::vector<std::string> positional;
    palmrc::tools::Arguments arguments(argc, argv);
    if (const std::optional<int> exitCode = palmrc::tools::readArguments(program, arguments, option, positional))
        return exitCode;
    // The output, the name, the creator and at least one input are needed. The output must end in
    // .prc, checked without regard to case.
    if (positional.size() < 4 || !endsWithPrc(positional[0]))
        return palmrc::tools::usageError(program, "expected OUTPUT.prc NAME CREATOR FILE.ro...");
    opt.output = positional[0];
    opt.name = positional[1];
    opt.creator = positional[2];
    // Inputs keep their command-line order, and that order decides which file's copy of a
    // duplicate resource wins.
    opt.inputs.assign(positional.begin() + 3, positional.end());
    if (opt.type.size() != 4)
        return palmrc::tools::usageError(program, "the database type '" + opt.type + "' must be four characters");
    if (opt.creator.size() != 4)
        return palmrc::tools::usageError(program, "the creator '" + opt.creator + "' must be four characters");
    return std::nullopt;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Opens every input and reads its resource list, keeping the file open for the copy; false once
// an input can't be read, its fault reported.
bool readInputs(const Options& opt, const std::string& program, std::vector<File>& files, std::vector<Input>& resources)
{
    std::set<std::uint64_t> seen;
    for (const std::string& input : opt.inputs) {
        std::string openError;
        // The file is stored in files before it is checked, so the resources read below can refer
        // to it by files.size() - 1. files outlives this function, so writeDatabase can later copy
        // from every input.
        File& file = files.emplace_back(palmrc::openRegularFile(input, openError), &std::fclose);
        if (!file) {
            std::cerr << program << ": can't read raw file '" << input << "': " << openError << "\n";
            return false;
        }
        std::setvbuf(file.get(), nullptr, _IONBF, 0); // the copier reads whole stretches itself
        // Reads only the input's resource list. Each entry's offset and size say where its data
        // lies in the input.
        palmrc::DatabaseIndex index = palmrc::readDatabaseIndex(file.get());
        if (!index.ok) {
            std::cerr << input << ": " << index.error << "\n";
            return false;
        }
        std::vector<Input> fromFile;
        fromFile.reserve(index.resources.size());
        for (const palmrc::ResourceEntry& r : index.resources)
            fromFile.push_back(Input{r, files.size() - 1});
        // Drops duplicates before they join the shared list, warning when an earlier file already
        // gave the resource.
        addFile(resources, seen, std::move(fromFile), program, input);
    }
    return true;
}

bool hasCodeResource(const std::vector<Input>& resources)
{
    // The check run unless --no-check-resources is given. It looks for a resource of type "code"
    // with ID 1.
    const palmrc::ResourceType code = palmrc::makeType("code");
    return std::any_of(
        resources.begin(), resources.end(), [&](const Input& r) { return r.entry.type == code && r.entry.id == 1; });
}

palmrc::DatabaseHeader prcHeader(const Options& opt, const std::string& program)
{
    palmrc::DatabaseHeader header;
    // Converted before the length check, so the limit applies to windows-1252 bytes, not to UTF-8
    // bytes.
    header.name = palmrc::utf8ToCp1252(opt.name);
    if (header.name.size() > palmrc::maxNameLength) {
        std::cerr << program << ": warning: the database name '" << opt.name << "' is longer than "
                  << palmrc::maxNameLength << " bytes; only the first " << palmrc::maxNameLength << " are kept\n";
        header.name.resize(palmrc::maxNameLength);
    }
    header.attributes = palmrc::attrResourceDb | (opt.hidden ? palmrc::attrHidden : 0);
    // Both stamps take the same moment, so a fresh database's modification time equals its
    // creation time.
    header.created = palmrc::palmLocalTimestamp(std::time(nullptr));
    header.modified = header.created;
    header.type = palmrc::makeType(opt.type);
    header.creator = palmrc::makeType(opt.creator);
    return header;
}

// Writes the header and the resource list, then copies each resource's data out of its input.
bool writeDatabase(const std::string& output, const palmrc::DatabaseHeader& header, const std::vector<Input>& resources,
    const std::vector<File>& files, std::string& error)
{
    // The list is built in the order resources is already in, which is the order the loop below
    // copies the data.
    std::vector<palmrc::ResourceEntry> entries;
    entries.reserve(resources.size());
    for (const Input& r : resources)
        entries.push_back(r.entry);
    palmrc::Bytes preamble;
    // Many resources are small: gather them into few writes. Lives until the file is closed.
    constexpr std::size_t outBufferSize = 65536;
    // Left uninitialized, so its 64 KiB are not zeroed first. It is declared outside the lambda so
    // that it outlives every write through it.
    const auto outBuffer = std::make_unique_for_overwrite<char[]>(outBufferSize);
    // If the preamble can't be built, the && stops the chain and writeFileReplacing never runs, so
    // no output is touched.
    return palmrc::databasePreamble(header, entries, preamble, error)
        && palmrc::writeFileReplacing(
            output,
            [&](std::FILE* out, std::string& copyError) {
                // setvbuf must come before any other operation on the stream, which is why it is
                // the lambda's first step.
                std::setvbuf(out, outBuffer.get(), _IOFBF, outBufferSize);
                if (std::fwrite(preamble.data(), 1, preamble.size(), out) != preamble.size())
                    return false;
                palmrc::PieceCopier copier;
                // Each resource is copied from its own input at its recorded offset and size. The
                // first failed copy stops the write and leaves its reason in copyError.
                for (const Input& r : resources)
                    if (!copier.copy(files[r.file].get(), r.entry.offset, r.entry.size, out, copyError))
                        return false;
                return true;
            },
            error);
}

} // namespace

int main(int argc, char** argv)
{
    // A program started with no arguments at all gets a fallback name for its messages.
    const std::string program = argc > 0 ? argv[0] : "build-prc";
    Options opt;
    // Help and version give exit code 0, and usage errors give 1.
    if (const std::optional<int> exitCode = readCommandLine(argc, argv, program, opt))
        return *exitCode;

    // The inputs stay open and only their resource lists are read: the data is copied from them
    // straight into the database, so that no file is held in memory.
    std::vector<File> files;
    std::vector<Input> resources;
    if (!readInputs(opt, program, files, resources))
        return 1;
    // The check is made before sorting, since it only asks whether the resource is present.
    if (opt.checkResources && !hasCodeResource(resources)) {
        std::cerr << opt.output << ": resource 'code' #1 is missing\n";
        return 1;
    }
    // The .prc order: type bytes as unsigned, then numeric ID.
    std::stable_sort(
        resources.begin(), resources.end(), [](const Input& a, const Input& b) { return keyOf(a) < keyOf(b); });

    const palmrc::DatabaseHeader header = prcHeader(opt, program);
    std::string error;
    if (!writeDatabase(opt.output, header, resources, files, error)) {
        std::cerr << program << ": can't write '" << opt.output << "': " << error << "\n";
        return 1;
    }
    return 0;
}
