// Times our pilrc and build-prc as the designer runs them, on the largest script the designer's
// limits allow: 128 questions, 127 of them Pulldown Lists of 255 items, with long column names.
// Prints the median wall time of each step over 20 runs (each tool started directly, without a
// shell), and for comparison the same work done inside this process, without starting programs.
// A measurement, not a test.
#include "BenchTimer.h"
#include "palmrc/compiler.h"
#include "palmrc/database.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int questionTotal = 128;
constexpr int itemTotal = 255;
constexpr int itemLength = 32;
// Each column name is padded to 255 characters.
constexpr int columnNameLength = 255;
constexpr int runTotal = 20;
// This is the stem of the .rcp, .ro and .prc files, the icon name in the script and the name
// passed to build-prc.
const std::string nameText = "Bench";

// resize either cuts the stem or fills it with `fill` up to `length`; padded("Item 1 of 2", 32,
// '.') keeps the 11 characters and adds 21 dots.
std::string padded(const std::string& stem, int length, char fill)
{
    std::string s = stem;
    s.resize(static_cast<std::size_t>(length), fill);
    return s;
}

// `v` must lie in 0..15, because it indexes the sixteen digits directly.
std::string hexDigit(int v)
{
    return std::string(1, "0123456789ABCDEF"[v]);
}

// The script exactly as the designer's Create writes it (CR LF line ends, its templates).
std::string designerScript()
{
    const std::string crlf = "\r\n";
    std::string s;
    // The question count is written as one hex byte: 128 / 16 = 8 and 128 % 16 = 0, which gives
    // "0x80".
    s += "hex\"flds\" ID 1000" + crlf + "0x00 0x" + hexDigit(questionTotal / 16) + hexDigit(questionTotal % 16) + crlf;
    // This table and the next hold one byte per question: a first byte and then 127 more, 128 in
    // all.
    s += "hex\"fldt\" ID 1001" + crlf + "0x00 ";
    for (int q = 1; q < questionTotal; ++q)
        s += "0x00 ";
    s += crlf + "hex\"ques\" ID 1002" + crlf + "0x00 ";
    for (int q = 1; q < questionTotal; ++q)
        s += "0x04 ";
    s += crlf + "hex\"desc\" ID 1003" + crlf + "\"A benchmark of the largest form the designer allows\" 0x00" + crlf
        + crlf;
    // The string table opens with an empty string, followed by the 128 column names; the first is
    // "Column1_" filled out with 247 'c' to 255 characters.
    s += "STRINGTABLE ID 1004 \"\"";
    for (int q = 0; q < questionTotal; ++q)
        s += " \"" + padded("Column" + std::to_string(q + 1) + "_", columnNameLength, 'c') + "\"";
    // The doubled escapes put "C:\\Data\\" into the script, with each backslash escaped inside the
    // script's own string.
    s += crlf + crlf + "HEX \"sdir\" id 1005" + crlf + "\"C:\\\\Data\\\\\" 0x00" + crlf + crlf;
    s += "HEX \"guid\" id 1006" + crlf + "\"0123456789ABCDEF0123456789ABCDEF\" 0x00" + crlf + crlf;

    for (int q = 1; q <= questionTotal; ++q) {
        // Only question 1 is a text field; questions 2 to 128 are Pulldown Lists, giving the 127
        // lists the printout reports.
        const bool text = q == 1;
        s += "FORM ID " + std::to_string(q) + " at (0 0 160 160)" + crlf + "noframe" + crlf + "nosavebehind" + crlf
            + "begin" + crlf + "title \"Question " + std::to_string(q) + "\"" + crlf + "label \"Which one do you pick, "
            + std::to_string(q) + "?\" id 1 AT (10 34) FONT 1" + crlf;
        if (text) {
            s += "FIELD id 2 at (PREVLEFT PREVBOTTOM+10 135 60) UNDERLINED MAXCHARS 255" + crlf
                + "MULTIPLELINES GRAFFITISTATEINDICATOR AT (142 126)" + crlf;
        } else {
            // Each of the 255 items is padded with dots to 32 characters and names its question,
            // so no two lists hold the same texts.
            s += "POPUPTRIGGER \"\" ID 2 AT (10 70 64 12) USABLE LEFTANCHOR" + crlf + "LIST";
            for (int i = 0; i < itemTotal; ++i)
                s += " \"" + padded("Item " + std::to_string(i + 1) + " of " + std::to_string(q), itemLength, '.')
                    + "\"";
            s += " ID 3 AT (PREVLEFT+3 PREVTOP-40 AUTO AUTO) VISIBLEITEMS 8 NONUSABLE" + crlf + "POPUPLIST ID 2 3"
                + crlf;
        }
        s += "BUTTON \"\\v\" ID 97 AT (150 33 8 13) FONT 3 NOFRAME" + crlf
            + "FIELD id 98 at (10 21 80 13) MAXCHARS 15 NONEDITABLE" + crlf + "BUTTON \"Prev\" id 99 at (2 144 35 15)"
            + crlf + "BUTTON \"Next\" id 100 at (PREVRIGHT+85 PREVTOP PREVWIDTH PREVHEIGHT)" + crlf
            + "BUTTON \"Clear\" id 101 at (64 144 PREVWIDTH PREVHEIGHT)" + crlf
            + "BUTTON \"\\t\" id 102 at (148 2 8 11) FONT 3 NOFRAME" + crlf + "end" + crlf;
        s += "NAVIGATION ID " + std::to_string(q) + crlf + "INITIALSTATE 0x00000001" + crlf + "INITIALOBJECTID 2" + crlf
            + "Begin" + crlf + "ID 2 BELOW 100" + crlf + "ID 99 BELOW 101 ABOVE 2" + crlf + "ID 101 BELOW 100 ABOVE 99"
            + crlf + "ID 100 BELOW 2 ABOVE 101" + crlf + "END" + crlf + crlf;
    }
    s += "applicationiconname id 1000 \"" + nameText + "\"" + crlf + "version id 1 \"1.0\"" + crlf;
    return s;
}

// Starts the program in `dir` as the designer does and waits for it; stderr goes to /dev/null.
double millisecondsOf(const fs::path& dir, const std::vector<std::string>& args, bool& ok)
{
    // posix_spawn takes char pointers rather than const ones; the strings live in `args`, which
    // outlives the call, and the array must end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in `dir`, so the bare "Bench.ro" in the build-prc arguments resolves there.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // The child's descriptor 2 is opened on /dev/null, which silences the tool's stderr.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The clock starts before the spawn, so the figure includes starting the process as well as
    // waiting for it.
    const tessaly::bench::Stopwatch timer;
    pid_t pid = 0;
    int status = 0;
    // posix_spawn does not search PATH, so argv[0] has to be a path to the tool.
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    const bool waited = started && waitpid(pid, &status, 0) == pid;
    const double elapsed = timer.elapsed().wallMs;
    posix_spawn_file_actions_destroy(&actions);
    // A run counts only if the process started, was waited for and exited normally with status 0;
    // once `ok` is false it stays false.
    ok = ok && waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return elapsed;
}

} // namespace

int main()
{
    std::random_device rd;
    // A random suffix of up to six digits keeps concurrent runs out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("bench_palmrc-" + std::to_string(rd() % 1000000));
    fs::create_directories(dir);
    const std::string script = designerScript();
    // The stream is opened in binary mode so the CR LF line ends reach the file unchanged.
    std::ofstream(dir / (nameText + ".rcp"), std::ios::binary) << script;

    const std::vector<std::string> pilrcArgs{
        PALMRC_PILRC, "-ro", "-I", dir.string(), (dir / (nameText + ".rcp")).string()};
    const std::vector<std::string> buildArgs{PALMRC_BUILD_PRC, "-t", "tsrm", "--hidden", "--no-check-resources",
        (dir / (nameText + ".prc")).string(), nameText, "Tvlc", nameText + ".ro"};

    std::vector<double> pilrcTimes;
    std::vector<double> buildTimes;
    bool ok = true;
    // The runs stop at the first failing tool, and the script is left in place for inspection.
    for (int run = 0; run < runTotal && ok; ++run) {
        // Like the designer, remove the previous outputs first; replacing a file costs the
        // file system a flush that the designer's build never pays.
        std::error_code removeError;
        // The error-code overloads are used so that a missing output, as on the first run, does
        // not throw.
        fs::remove(dir / (nameText + ".ro"), removeError);
        fs::remove(dir / (nameText + ".prc"), removeError);
        pilrcTimes.push_back(millisecondsOf(dir, pilrcArgs, ok));
        buildTimes.push_back(millisecondsOf(dir, buildArgs, ok));
    }
    if (!ok) {
        std::cerr << "bench_palmrc: a tool failed; the script is left in " << dir << "\n";
        return 1;
    }

    // Processor time rather than wall time, so that a busy machine disturbs the figure less.
    palmrc::CompileResult result;
    // The in-process compile runs over the same script text, with no files and no processes.
    const double compileMs = tessaly::bench::median(runTotal, [&] { result = palmrc::compileScript(script); }).cpuMs;

    const double p = tessaly::bench::medianOf(pilrcTimes);
    const double b = tessaly::bench::medianOf(buildTimes);
    std::printf(
        "script: %d questions (%d Pulldown Lists of %d items of %d characters, column names of %d), %zu bytes\n",
        questionTotal, questionTotal - 1, itemTotal, itemLength, columnNameLength, script.size());
    // The sizes are those of the outputs from the last run.
    std::printf("outputs: %s.ro %ju bytes, %s.prc %ju bytes\n", nameText.c_str(),
        static_cast<std::uintmax_t>(fs::file_size(dir / (nameText + ".ro"))), nameText.c_str(),
        static_cast<std::uintmax_t>(fs::file_size(dir / (nameText + ".prc"))));
    std::printf("median wall time of %d runs, each tool started as a process:\n", runTotal);
    std::printf("  pilrc      %7.2f ms\n", p);
    std::printf("  build-prc  %7.2f ms\n", b);
    std::printf("  together   %7.2f ms (aim: under 10 ms)\n", p + b);
    std::printf("the compile alone, in memory inside this process (processor time): %.2f ms\n", compileMs);
    std::error_code ec;
    // Cleanup failures are ignored through the error code.
    fs::remove_all(dir, ec);
    return 0;
}
