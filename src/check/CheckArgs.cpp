/*
 * Turns the words of the command line into a CCheckOptions, reading from left to right.
 * ParseCheckArgs looks each word up in kOptions and calls the function of its row, with the next
 * word as the value or an empty string for a flag. A word without a row is either refused as an
 * unknown option or taken as the course. The row functions judge one option at a time, so the
 * rules between options wait for CheckCombination after the last word. A failure is a false return
 * with the reason in err, and o then keeps what was set before it.
 */
#include "check/CheckArgs.h"

#include <string_view>

namespace {

// A decimal number without sign, within [lo, hi].
bool ParseNumber(std::string_view s, long long lo, long long hi, long long& value) {
    // Twelve digits at most keep the sum below far under the limit of long long, so it can't
    // overflow before the range is checked. Leading zeros count towards the twelve.
    if (s.empty() || s.size() > 12) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= lo && value <= hi;
}

using Apply = bool (*)(CCheckOptions& o, const std::string& value, std::string& err);

struct COptionRow {
    const char* name;
    bool takesValue;
    Apply apply;
};

bool ApplyQuestion(CCheckOptions& o, const std::string& v, std::string& err) {
    long long n = 0;
    // 0 is refused because it stands for "no question chosen" in CCheckOptions. The upper bound is
    // the largest int, which keeps the cast below exact.
    if (!ParseNumber(v, 1, 2147483647, n)) {
        err = "--question needs a question number from 1: '" + v + "'";
        return false;
    }
    o.question = static_cast<int>(n);
    return true;
}

// LINE:COL with the line from 1 and the byte column from 0, for the option
// named name.
bool ParsePosition(const char* name, const std::string& v, int& line, int& column,
                   std::string& err) {
    // The first colon splits the value. In "3:4:5" the column part is "4:5", which ParseNumber
    // refuses at its colon.
    const size_t colon = v.find(':');
    long long l = 0, c = 0;
    if (colon == std::string::npos ||
        !ParseNumber(std::string_view(v).substr(0, colon), 1, 2147483647, l) ||
        !ParseNumber(std::string_view(v).substr(colon + 1), 0, 2147483647, c)) {
        err =
            std::string(name) + " needs LINE:COLUMN (line from 1, byte column from 0): '" + v + "'";
        return false;
    }
    // Both numbers are stored only after both were read, so a bad value leaves the caller's line
    // and column as they were.
    line = static_cast<int>(l);
    column = static_cast<int>(c);
    return true;
}

bool ApplyCursor(CCheckOptions& o, const std::string& v, std::string& err) {
    o.hasCursor = ParsePosition("--cursor", v, o.cursorLine, o.cursorColumn, err);
    return o.hasCursor;
}

bool ApplyTargetAt(CCheckOptions& o, const std::string& v, std::string& err) {
    o.hasTargetAt = ParsePosition("--target-at", v, o.targetLine, o.targetColumn, err);
    return o.hasTargetAt;
}

bool ApplySeed(CCheckOptions& o, const std::string& v, std::string& err) {
    long long n = 0;
    // The bounds are those of uint32_t, so the cast below loses nothing.
    if (!ParseNumber(v, 0, 4294967295LL, n)) {
        err = "--seed needs a number from 0 to 4294967295: '" + v + "'";
        return false;
    }
    o.seed = static_cast<uint32_t>(n);
    return true;
}

// The command categories as the statistics number them, 1 to 11.
bool ApplyDrill(CCheckOptions& o, const std::string& v, std::string& err) {
    long long n = 0;
    if (!ParseNumber(v, 1, 11, n)) {
        err = "--drill needs a command category from 1 to 11 (as the statistics number them): '" +
              v + "'";
        return false;
    }
    o.drill = static_cast<int>(n);
    return true;
}

// --keys and --keys-file: the keys come from one of them only.
bool TakeKeys(CCheckOptions& o, std::string& err) {
    // The flag, not the text, tells whether keys were given: --keys with an empty value counts,
    // and a second --keys is refused as well.
    if (o.hasKeys) {
        err = "give the keys once, with --keys or --keys-file";
        return false;
    }
    o.hasKeys = true;
    return true;
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in Apply.
// Apart from the two key options, a repeated option simply sets its field again: "--seed 1 --seed
// 2" leaves 2.
const COptionRow kOptions[] = {
    {"--json", false,
     [](CCheckOptions& o, const std::string&, std::string&) {
         o.json = true;
         return true;
     }},
    {"--verify", false,
     [](CCheckOptions& o, const std::string&, std::string&) {
         o.verify = true;
         return true;
     }},
    {"--solve", false,
     [](CCheckOptions& o, const std::string&, std::string&) {
         o.solve = true;
         return true;
     }},
    {"--question", true, ApplyQuestion},
    {"--text", true,
     [](CCheckOptions& o, const std::string& v, std::string&) {
         o.textFile = v;
         return true;
     }},
    {"--target", true,
     [](CCheckOptions& o, const std::string& v, std::string&) {
         o.targetFile = v;
         return true;
     }},
    {"--cursor", true, ApplyCursor},
    {"--target-at", true, ApplyTargetAt},
    {"--seed", true, ApplySeed},
    {"--drill", true, ApplyDrill},
    {"--keys", true,
     [](CCheckOptions& o, const std::string& v, std::string& err) {
         if (!TakeKeys(o, err)) return false;
         o.keys = v;
         return true;
     }},
    {"--keys-file", true,
     [](CCheckOptions& o, const std::string& v, std::string& err) {
         if (!TakeKeys(o, err)) return false;
         o.keysFile = v;
         return true;
     }},
};

// Names must match in full. "--seed=5" has no row, so ParseCheckArgs reports it as an unknown
// option.
const COptionRow* FindOption(std::string_view name) {
    for (const COptionRow& row : kOptions)
        if (name == row.name) return &row;
    return nullptr;
}

// A word that is not an option: the course file.
bool TakeCourse(CCheckOptions& o, const std::string& a, std::string& err) {
    if (!o.course.empty()) {
        err = "more than one course given: '" + o.course + "' and '" + a + "'";
        return false;
    }
    o.course = a;
    return true;
}

// The rules between options, once all are read.
bool CheckCombination(const CCheckOptions& o, std::string& err) {
    // The first rule that is broken gives the message, so the order decides what the user reads.
    // With --verify, a --target passes the second test and is caught further down, because --text
    // can't be there.
    if (o.verify && o.course.empty())
        err = "--verify needs a course file";
    else if (o.verify && (o.hasKeys || o.hasCursor || o.hasTargetAt || o.question || o.drill ||
                          !o.textFile.empty()))
        err =
            "--verify plays the course's own keys; give it only the course, --seed, --solve and "
            "--json";
    else if (!o.hasKeys && !o.solve && !o.verify)
        err = "no keys given: use --keys KEYS or --keys-file FILE";
    else if (!o.textFile.empty() && !o.course.empty())
        err = "--text plays its own question; give no course with it";
    else if (!o.targetFile.empty() && o.textFile.empty())
        err = "--target needs --text";
    else if (o.hasTargetAt && !o.textFile.empty())
        err =
            "--target-at sets the target of a cursor-movement question; --text plays an "
            "editing question";
    else if (o.question && o.course.empty())
        err = "--question needs a course file";
    else if (o.drill && !o.textFile.empty())
        err =
            "--drill plays on the text of a cursor-movement course; --text plays an editing "
            "question";
    else if (o.drill && o.hasTargetAt)
        err = "--drill draws its own targets; give no --target-at with it";
    else
        return true;
    return false;
}

}  // namespace

bool ParseCheckArgs(const std::vector<std::string>& args, CCheckOptions& o, std::string& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help and version end the reading at once with success: later words aren't looked at and
        // CheckCombination doesn't run, so "--help" alone isn't refused for having no keys. After
        // an option that takes a value, "--help" is that value and doesn't get here.
        if (a == "-h" || a == "--help") {
            o.help = true;
            return true;
        }
        if (a == "--version") {
            o.version = true;
            return true;
        }
        const COptionRow* row = FindOption(a);
        if (!row) {
            // A single "-" isn't treated as an option and goes on to TakeCourse.
            if (a.size() > 1 && a[0] == '-') {
                err = "unknown option '" + a + "'";
                return false;
            }
            if (!TakeCourse(o, a, err)) return false;
            continue;
        }
        // This must come before the call below, which reads args[i + 1] without a check of its
        // own.
        if (row->takesValue && i + 1 >= args.size()) {
            err = "option " + a + " needs a value";
            return false;
        }
        // The increment steps over the value so that the loop doesn't read it as a word. For
        // "--seed 7 a.qvx", the row at index 0 takes index 1, and the loop goes on at index 2.
        if (!row->apply(o, row->takesValue ? args[++i] : std::string(), err)) return false;
    }
    return CheckCombination(o, err);
}

// Nothing ties this text to kOptions or to the rules in CheckCombination, so a change there has to
// be made here by hand.
std::string CourseCheckUsage() {
    return "usage: qorvex-check [COURSE.qvx] [--question N] [--text FILE] [--target FILE]\n"
           "                    [--cursor LINE:COL] [--target-at LINE:COL] [--drill N] [--seed N]\n"
           "                    (--keys KEYS | --keys-file FILE) [--solve] [--json]\n"
           "       qorvex-check COURSE.qvx --verify [--seed N] [--solve] [--json]\n"
           "       qorvex-check (-h | --help | --version)\n";
}
