/*
 * Turns manifest text into a list of entries plus a list of error messages, and expands comma
 * lists with number ranges. The reader trims a line, splits it on pipes outside quotes, then
 * checks size, recipe and name in that order, and stores an entry once all the checks have passed.
 * A bad line adds one message and is dropped while reading goes on, so a result can hold both
 * entries and errors and a caller has to look at both.
 */
#include "tools/assetgen/src/manifest.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace tb::assetgen {
namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    // An all-blank string has to leave here: substr with npos as its start would throw.
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Quote marks stay in the fields because parseRecipe needs them to group words. A lone quote in
// the recipe hides the pipe after it, so such a line is reported with 4 fields instead of 5.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == '|' && !quoted) {
            out.push_back(trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field has no pipe after it, so it is added here. Empty fields count too: "a||b"
    // gives three.
    out.push_back(trim(cur));
    return out;
}

// Splits "id k=v k2=\"a b\"" into words, keeping quoted values whole.
bool parseRecipe(const std::string& text, Recipe& recipe, std::string& error) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        // The cast matters, as isspace is undefined for negative char values. The empty check
        // below keeps a run of blanks from making empty words.
        if (std::isspace(static_cast<unsigned char>(c)) && !quoted) {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (quoted) {
        error = "unclosed quote in recipe";
        return false;
    }
    if (!cur.empty()) words.push_back(cur);
    if (words.empty()) {
        error = "empty recipe";
        return false;
    }
    recipe.id = words[0];
    for (size_t i = 1; i < words.size(); ++i) {
        // The first '=' splits the word, so a value may contain more of them. A word that starts
        // with '=' has no key and is refused.
        size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "recipe word '" + words[i] + "' is not key=value";
            return false;
        }
        // A repeated key keeps its last value.
        recipe.args[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return true;
}

bool parseSize(const std::string& text, int& w, int& h) {
    // A dash leaves w and h untouched, so the entry keeps its default 0 x 0.
    if (text == "-") return true;
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // atoi gives 0 when no number leads the text, so "x20" fails the check below.
    w = std::atoi(text.substr(0, x).c_str());
    h = std::atoi(text.substr(x + 1).c_str());
    return w > 0 && h > 0;
}

} // namespace

std::string Recipe::get(const std::string& key, const std::string& fallback) const {
    auto it = args.find(key);
    return it == args.end() ? fallback : it->second;
}

// The fallback covers a missing key. A key whose value is not a number gives 0 instead.
double Recipe::number(const std::string& key, double fallback) const {
    auto it = args.find(key);
    return it == args.end() ? fallback : std::atof(it->second.c_str());
}

// Returns a pointer into entries, which adding another entry can invalidate, or null when the name
// is absent.
const ManifestEntry* Manifest::find(const std::string& name) const {
    for (const auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

Manifest readManifest(const std::string& path) {
    Manifest m;
    std::ifstream in(path);
    if (!in) {
        m.errors.push_back(path + ": cannot open the manifest");
        return m;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before comments and blank lines are skipped, so messages carry the real line
        // number.
        ++number;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        auto fail = [&](const std::string& what) {
            m.errors.push_back(path + ":" + std::to_string(number) + ": " + what);
        };
        auto fields = splitFields(t);
        if (fields.size() != 5) {
            fail("expected 5 fields separated by '|', found " + std::to_string(fields.size()));
            continue;
        }
        ManifestEntry e;
        e.kind = fields[0];
        e.name = fields[1];
        e.line = number;
        e.description = fields[4];
        if (!parseSize(fields[2], e.width, e.height)) {
            fail("bad size '" + fields[2] + "' (want WxH or -)");
            continue;
        }
        // parseSize refuses zero, so a width of 0 here means the size was a dash.
        if (e.kind == "picture" && e.width == 0) {
            fail("picture " + e.name + " needs a size");
            continue;
        }
        std::string error;
        if (!parseRecipe(fields[3], e.recipe, error)) {
            fail(error);
            continue;
        }
        // The first entry with a name stays and later ones are refused, whatever their kind.
        if (m.find(e.name)) {
            fail("duplicate name " + e.name);
            continue;
        }
        m.entries.push_back(std::move(e));
    }
    return m;
}

std::vector<std::string> expandList(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream ss(list);
    std::string item;
    // The lazy first group leaves whole numbers to the second: "Top_10-12" splits into "Top_", 10
    // and 12, where a greedy one would keep "Top_1" and leave 0.
    static const std::regex range(R"(^(.*?)(\d+)-(\d+)(.*)$)");
    while (std::getline(ss, item, ',')) {
        item = trim(item);
        if (item.empty()) continue;
        std::smatch m;
        if (std::regex_match(item, m, range)) {
            int a = std::stoi(m[2]), b = std::stoi(m[3]);
            // Both ends are included. A backward range such as 5-3 adds nothing, and leading zeros
            // are lost: 01-02 gives 1 and 2.
            for (int i = a; i <= b; ++i) out.push_back(m[1].str() + std::to_string(i) + m[4].str());
        } else {
            out.push_back(item);
        }
    }
    return out;
}

} // namespace tb::assetgen
