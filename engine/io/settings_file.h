#pragma once
// The text of a settings file read into settings, within limits that no real store comes near
// (ours holds a handful of flags): a file larger than kMaxSettingsFileBytes, holding more than
// kMaxSettings entries or nesting deeper than kMaxSettingsDepth is refused as a whole, so a file
// that is damaged or made on purpose can neither exhaust memory nor make every later flush slow.
// The JSON is read event by event, without recursion, so no nesting can overflow the stack.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tb {

inline constexpr size_t kMaxSettingsFileBytes = 256 * 1024;
inline constexpr size_t kMaxSettings = 1024;
inline constexpr int kMaxSettingsDepth = 32;

using SettingValue = std::variant<bool, int, float, std::string>;

struct SettingsFileContents {
    std::map<std::string, SettingValue, std::less<>> values;
    // One line per entry that is no setting (an array, null, a number out of range), naming
    // the key; such entries are left out.
    std::vector<std::string> skipped;
};

// The settings of a JSON object of key -> value; nullopt with `error` saying why the text is
// not one (broken JSON, not an object, beyond a limit). Size is the caller's to check.
std::optional<SettingsFileContents> parseSettings(std::string_view text, std::string& error);

} // namespace tb
