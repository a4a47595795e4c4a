/*
 * Builds random but reproducible resource scripts for tests. generateFormScript seeds a Writer,
 * whose script() draws every choice from one splitmix64 stream and appends finished lines to a
 * growing text. One to three forms with distinct IDs are written, most followed by a NAVIGATION
 * table that reuses the form's ID, and optional STRINGTABLE and VERSION lines may come before and
 * after them. While writing each table, navigation() fills a palmrc::Navigation with the values it
 * wrote, so a test can hold the compiled table against what the script states. Every helper call
 * uses draws from the shared stream, so adding, removing or moving a call changes every later
 * choice for a seed.
 */
#include "form_script_generator.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// splitmix64: the same numbers on every platform and standard library.
class Random {
public:
    // The seed is the whole state, so two Randoms with equal seeds give equal sequences.
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        // Each call advances the state by the same constant and returns a bit-mixed copy; the
        // stored state itself is never mixed.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from lo to hi, both included.
    int between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    // Holds for `percent` of the 100 equally likely values: chance(30) is true when between(1,
    // 100) gives 1 to 30; chance(0) is never true and chance(100) always is.
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    std::uint64_t state_;
};

// generateFormScript makes a fresh Writer for each call, so no text or draw carries over from one
// seed to the next.
class Writer {
public:
    // random_ is declared before lineEnd_, so it is already seeded when this initializer draws;
    // the CR LF or LF chosen here at even odds then ends every line of the script.
    explicit Writer(std::uint64_t seed) : random_(seed), lineEnd_(random_.chance(50) ? "\r\n" : "\n") {}

    GeneratedScript script()
    {
        GeneratedScript out;
        // Three scripts in ten open with a string table: its first, empty string is the prefix and
        // the two random strings are its entries.
        if (random_.chance(30))
            line(keyword("STRINGTABLE") + " ID 1004 \"\" " + string() + " " + string());
        const int forms = random_.between(1, 3);
        // The set keeps form IDs distinct and yields them in ascending order, so forms and their
        // tables appear sorted by ID.
        std::set<int> formIds;
        // Redraws until enough distinct IDs exist; with 65536 choices and at most three forms a
        // repeat is rare.
        while (static_cast<int>(formIds.size()) < forms)
            formIds.insert(random_.between(0, 65535));
        for (const int id : formIds) {
            form(id);
            if (random_.chance(85))
                out.navigations.push_back(navigation(id));
        }
        if (random_.chance(50))
            line(keyword("VERSION") + " ID 1 " + string());
        // Copied only after the last line is written.
        out.text = text_;
        return out;
    }

private:
    // Every line passes through here, so one script never mixes line endings.
    void line(const std::string& l) { text_ += l + lineEnd_; }

    // Keywords ignore letter case.
    std::string keyword(std::string word)
    {
        // Lowercases one keyword in five; the rest keep the caller's case. The draw is made even
        // when the word stays as it is.
        if (random_.chance(20))
            std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        return word;
    }

    std::string number(int lo, int hi) { return std::to_string(random_.between(lo, hi)); }

    // A position or size: a number, or arithmetic on the previous rectangle.
    std::string coordinate()
    {
        static const char* const prev[] = {"PREVLEFT", "PREVTOP", "PREVRIGHT", "PREVBOTTOM", "PREVWIDTH", "PREVHEIGHT"};
        // Five equally likely values: 0 to 2 give PREV* arithmetic or a parenthesised product, and
        // the default takes both 3 and 4, so a plain number comes out two times in five.
        switch (random_.between(0, 4)) {
        case 0: return keyword(prev[random_.between(0, 5)]) + "+" + number(0, 20);
        case 1: return keyword(prev[random_.between(0, 5)]) + "-" + number(0, 10);
        case 2: return "(" + number(0, 40) + "*2)";
        default: return number(0, 160);
        }
    }

    std::string size(bool autoAllowed)
    {
        // AUTO is offered only where rect(true) allows it; otherwise three sizes in ten copy
        // PREVHEIGHT and the rest are numbers up to 150.
        if (autoAllowed && random_.chance(50))
            return keyword("AUTO");
        return random_.chance(30) ? keyword("PREVHEIGHT") : number(0, 150);
    }

    std::string rect(bool autoAllowed)
    {
        // Left, top, width, height. FIELD, TABLE, SCROLLBAR and GADGET call rect(false), keeping
        // AUTO out of them; the compiler tests show AUTO refused for GADGET.
        std::string r = coordinate() + " " + coordinate() + " " + size(autoAllowed) + " " + size(autoAllowed);
        return keyword("AT") + " (" + r + ")";
    }

    std::string piece()
    {
        // Each entry is a whole escape, backslash and what follows together, so no piece leaves a
        // lone backslash to escape the closing quote. Some entries, like \0 and \400, are ones the
        // compiler drops or treats as the end of the text.
        static const char* const escapes[]
            = {"\\n", "\\t", "\\\"", "\\\\", "\\x41", "\\101", "\\v", "\\q", "\\0", "\\400", "\\_"};
        // Ten equal cases: an escape, a raw byte from 0x80 to 0xFF, a space, a digit or
        // punctuation mark, and letters for the six values the default takes.
        switch (random_.between(0, 9)) {
        case 0: return escapes[random_.between(0, 10)];
        case 1: return std::string(1, static_cast<char>(random_.between(0x80, 0xFF)));
        case 2: return " ";
        // Index 0 to 15 covers all sixteen characters, none of them a quote or backslash.
        case 3: return std::string(1, "0123456789,.$:-?"[random_.between(0, 15)]);
        default:
            return std::string(
                1, static_cast<char>(random_.chance(50) ? random_.between('a', 'z') : random_.between('A', 'Z')));
        }
    }

    std::string string()
    {
        std::string s = "\"";
        const int pieces = random_.between(0, 20);
        for (int i = 0; i < pieces; ++i)
            s += piece();
        s += "\"";
        // One string in ten is joined to another with +, which may join again, so each further
        // part is ten times less likely.
        if (random_.chance(10))
            s += " + " + string();
        return s;
    }

    // "id" also goes through keyword(), so it stays lowercase, while "ID" is lowercased one time
    // in five. IDs stay within 0 to 65535, the range a resource ID must fit.
    std::string id() { return keyword(random_.chance(70) ? "ID" : "id") + " " + number(0, 65535); }

    std::string font() { return keyword("FONT") + " " + number(0, 7); }

    std::string usability() { return keyword(random_.chance(50) ? "USABLE" : "NONUSABLE"); }

    // Attributes in any order, each on the object's line or the next one.
    std::string attributes(std::vector<std::string> list)
    {
        // Fisher–Yates shuffle: for i from the size down to 2, element i-1 swaps with a random one
        // from 0 to i-1. Lists of zero or one element stay as they are.
        for (std::size_t i = list.size(); i > 1; --i)
            std::swap(list[i - 1], list[static_cast<std::size_t>(random_.between(0, static_cast<int>(i) - 1))]);
        std::string out;
        for (const std::string& a : list)
            out += (random_.chance(10) ? lineEnd_ : std::string(" ")) + a;
        return out;
    }

    std::vector<std::string> some(const std::vector<std::string>& options)
    {
        std::vector<std::string> chosen;
        // Each option is kept on its own with 40% odds, so the result may be empty or hold all.
        // Callers build every option before this runs, so dropped options have already used their
        // draws.
        for (const std::string& o : options)
            if (random_.chance(40))
                chosen.push_back(o);
        return chosen;
    }

    void object()
    {
        // Values 0 to 11 each write one kind, and 12 falls to the POPUPLIST default.
        switch (random_.between(0, 12)) {
        case 0: line(keyword("TITLE") + " " + string()); break;
        case 1:
            // A label gets only a position; its size comes from its text and font.
            line(keyword("LABEL") + " " + string() + " " + id() + " " + keyword("AT") + " (" + coordinate() + " "
                + coordinate() + ")" + attributes(some({font(), usability()})));
            break;
        case 2:
            line(keyword("FIELD") + " " + id() + " " + rect(false)
                + attributes(some({usability(), keyword("UNDERLINED"), keyword("MAXCHARS") + " " + number(0, 65535),
                    keyword("NUMERIC"), keyword("MULTIPLELINES"), keyword("NONEDITABLE"), font()})));
            break;
        case 3:
            line(keyword("BUTTON") + " " + string() + " " + id() + " " + rect(true)
                + attributes(some({usability(), font(), keyword("NOFRAME")})));
            break;
        case 4:
            line(keyword("CHECKBOX") + " " + string() + " " + id() + " " + rect(true)
                + attributes(some({usability(), font(), keyword("GROUP") + " " + number(0, 255)})));
            break;
        case 5:
            line(keyword("SELECTORTRIGGER") + " " + string() + " " + id() + " " + rect(true)
                + attributes(some({usability(), font()})));
            break;
        case 6:
            line(keyword("POPUPTRIGGER") + " " + string() + " " + id() + " " + rect(true)
                + attributes(some({usability(), font(), keyword("LEFTANCHOR")})));
            break;
        case 7: {
            // Zero to twelve item strings come before the ID, so an empty list still has an ID and
            // a rectangle.
            std::string items;
            const int count = random_.between(0, 12);
            for (int i = 0; i < count; ++i)
                items += string() + " ";
            line(keyword("LIST") + " " + items + id() + " " + rect(true)
                + attributes(some({usability(), font(), keyword("VISIBLEITEMS") + " " + number(0, 20)})));
            break;
        }
        case 8: {
            // The number of widths always equals the COLUMNS value written below, and widths only
            // ever follow COLUMNS, since COLUMNWIDTHS without COLUMNS fails to compile.
            const int columns = random_.between(0, 4);
            std::string widths = keyword("COLUMNWIDTHS");
            for (int c = 0; c < columns; ++c)
                widths += " " + number(0, 160);
            std::string table = keyword("TABLE") + " " + id() + " " + rect(false);
            // ROWS and COLUMNS are each left out one time in ten; table words keep this fixed
            // order rather than going through attributes().
            if (random_.chance(90))
                table += " " + keyword("ROWS") + " " + number(0, 12);
            if (random_.chance(90))
                table += " " + keyword("COLUMNS") + " " + std::to_string(columns)
                    + (random_.chance(90) ? " " + widths : "");
            line(table);
            break;
        }
        case 9:
            line(keyword("SCROLLBAR") + " " + id() + " " + rect(false)
                + attributes(
                    some({usability(), keyword("VALUE") + " " + number(0, 1000), keyword("MIN") + " " + number(0, 100),
                        keyword("MAX") + " " + number(0, 30000), keyword("PAGESIZE") + " " + number(0, 50)})));
            break;
        case 10: line(keyword("GADGET") + " " + id() + " " + rect(false) + attributes(some({usability()}))); break;
        case 11:
            line(keyword("GRAFFITISTATEINDICATOR") + " " + keyword("AT") + " (" + coordinate() + " " + coordinate()
                + ")");
            break;
        // Value 12: the two numbers are IDs that need not name objects in this form.
        default: line(keyword("POPUPLIST") + " " + id() + " " + number(0, 65535)); break;
        }
    }

    void form(int id)
    {
        // Forms always take the 160 by 160 rectangle and an uppercase ID word; the two optional
        // words must come before BEGIN, since form attributes after it are refused.
        line(keyword("FORM") + " ID " + std::to_string(id) + " " + keyword("AT") + " (0 0 160 160)"
            + attributes(some({keyword("NOFRAME"), keyword("NOSAVEBEHIND")})));
        line(keyword("BEGIN"));
        // Zero to sixteen objects, so BEGIN may be followed straight by END.
        const int objects = random_.between(0, 16);
        for (int i = 0; i < objects; ++i)
            object();
        line(keyword("END"));
    }

    palmrc::Navigation navigation(int id)
    {
        palmrc::Navigation n;
        // A state of 0 to 3 is one digit, so the seven zeros always make eight hex digits, as in
        // 0x00000002.
        n.initialState = static_cast<std::uint32_t>(random_.between(0, 3));
        // INITIALSTATE is always written, as a table without it fails to compile; attributes()
        // shuffles the header words below.
        std::vector<std::string> header{keyword("INITIALSTATE") + " 0x0000000" + std::to_string(n.initialState)};
        if (random_.chance(60)) {
            // Header IDs are stored in n only when written, so omitted ones keep n's defaults.
            n.initialObjectId = random_.between(0, 65535);
            header.push_back(keyword("INITIALOBJECTID") + " " + std::to_string(n.initialObjectId));
        }
        if (random_.chance(15)) {
            n.jumpObjectId = random_.between(0, 65535);
            header.push_back(keyword("JUMPOBJECTID") + " " + std::to_string(n.jumpObjectId));
        }
        if (random_.chance(15)) {
            n.bottomLeftObjectId = random_.between(0, 65535);
            header.push_back(keyword("BOTTOMLEFTOBJECTID") + " " + std::to_string(n.bottomLeftObjectId));
        }
        line(keyword("NAVIGATION") + " ID " + std::to_string(id) + attributes(header));
        line(keyword("BEGIN"));
        const int entries = random_.between(0, 10);
        for (int i = 0; i < entries; ++i) {
            palmrc::NavigationEntry e;
            e.objectId = random_.between(0, 65535);
            std::vector<std::string> parts;
            if (random_.chance(60)) {
                // BELOW and ABOVE IDs are drawn from 1 up, while object IDs may be 0.
                e.belowId = random_.between(1, 65535);
                parts.push_back(keyword("BELOW") + " " + std::to_string(e.belowId));
            }
            if (random_.chance(60)) {
                e.aboveId = random_.between(1, 65535);
                parts.push_back(keyword("ABOVE") + " " + std::to_string(e.aboveId));
            }
            // Each flag is set one time in seven or so (15%) and ORed into e.flags, so SKIP with
            // BIGBUTTON gives 0x8001.
            const struct {
                const char* word;
                int flag;
            } flags[] = {{"SKIP", 0x0001}, {"FORCEINTERACTION", 0x0002}, {"BIGBUTTON", 0x8000}};
            for (const auto& f : flags)
                if (random_.chance(15)) {
                    e.flags |= f.flag;
                    parts.push_back(keyword(f.word));
                }
            // Entry lines start with a literal uppercase ID that never goes through keyword().
            line("ID " + std::to_string(e.objectId) + attributes(parts));
            // Entries are kept in writing order, matching the script line by line; object IDs may
            // repeat.
            n.entries.push_back(e);
        }
        line(keyword("END"));
        return n;
    }

    Random random_;
    std::string lineEnd_;
    // The script so far; script() copies it into its result.
    std::string text_;
};

} // namespace

GeneratedScript generateFormScript(std::uint64_t seed)
{
    return Writer(seed).script();
}
