#pragma once
// The asset manifest: one line per file of the pack, read by the generator and by the
// completeness test. Line form (fields separated by '|', blanks around them ignored):
//   kind | file name | WxH or - | recipe key=value key="value with blanks" | what it shows
// Lines starting with '#' and empty lines are skipped.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tb::assetgen {

struct Recipe {
    std::string id;                          // first word: which painter or synthesiser
    std::map<std::string, std::string> args; // the key=value words after it

    std::string get(const std::string& key, const std::string& fallback = "") const;
    double number(const std::string& key, double fallback = 0) const;
    bool has(const std::string& key) const { return args.count(key) != 0; }
};

struct ManifestEntry {
    std::string kind; // picture, sound, font, particle, skeleton, bodies
    std::string name; // file name inside the pack (a skeleton: base name of .json/.atlas/.png)
    int width = 0;    // pictures only
    int height = 0;
    Recipe recipe;
    std::string description;
    int line = 0;
};

struct Manifest {
    std::vector<ManifestEntry> entries;
    std::vector<std::string> errors; // "manifest.txt:12: ..." for every malformed line

    const ManifestEntry* find(const std::string& name) const;
};

Manifest readManifest(const std::string& path);

// Expands a comma list with numeric ranges: "Top_1-3,Hat" -> Top_1, Top_2, Top_3, Hat.
// A range is the last "_<a>-<b>" or "<a>-<b>" run of digits of an item.
std::vector<std::string> expandList(const std::string& list);

} // namespace tb::assetgen
