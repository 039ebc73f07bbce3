/*
 * Turns settings text into a flat map of typed values without building a JSON tree.
 * parseSettings() runs the nlohmann SAX parser, which calls SettingsReader token by token; key()
 * stores the name that the following value is filed under, and depth_ tells root settings (1) from
 * nested content (2 or more). Unsuitable root values are noted in contents.skipped and parsing
 * goes on, while fail() stops it and the whole text is refused.
 */
#include "engine/io/settings_file.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace tb {

namespace {

using Json = nlohmann::json;

// Takes the parser's events one by one: the root object's keys and plain values become
// settings, anything nested is only counted through until it closes.
class SettingsReader final : public nlohmann::json_sax<Json> {
public:
    SettingsFileContents contents;
    std::string error;

    bool null() override { return scalar("null"); }
    bool boolean(bool value) override { return setting(value); }
    // The parser sends negative integers here and the others to number_unsigned().
    bool number_integer(number_integer_t value) override {
        if (value >= INT32_MIN && value <= INT32_MAX) return setting(static_cast<int>(value));
        return scalar(std::to_string(value) + ", out of range");
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= INT32_MAX) return setting(static_cast<int>(value));
        return scalar(std::to_string(value) + ", out of range");
    }
    bool number_float(number_float_t value, const string_t& text) override {
        // Converting a double beyond the float range is undefined, so 1e39 is skipped with a note.
        if (std::fabs(value) <= FLT_MAX) return setting(static_cast<float>(value));
        return scalar(text + ", out of range");
    }
    bool string(string_t& value) override { return setting(std::move(value)); }
    bool binary(binary_t&) override { return scalar("binary data"); }

    bool start_object(std::size_t) override { return open(true, "an object"); }
    bool start_array(std::size_t) override { return open(false, "an array"); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        // Nested keys must leave key_ alone and do not count towards the limit.
        if (depth_ > 1) return true;
        if (++entries_ > kMaxSettings) return fail("more than " + std::to_string(kMaxSettings) + " entries");
        key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        return fail("not valid JSON (at byte " + std::to_string(position) + ")");
    }

private:
    bool setting(SettingValue value) {
        if (depth_ == 0) return notAnObject();
        if (depth_ == 1) contents.values[key_] = std::move(value);
        return true;
    }

    // A value that is no setting: skipped with a note when it belongs to the root.
    bool scalar(const std::string& what) {
        if (depth_ == 0) return notAnObject();
        if (depth_ == 1) skip(what);
        return true;
    }

    // In {"a":{"b":[1]}} the root sets depth_ to 1, "a" is noted as skipped and raises it to 2,
    // and the array raises it to 3, where the 1 is dropped.
    bool open(bool object, const char* what) {
        if (depth_ == 0 && !object) return notAnObject();
        if (depth_ == 0) { // the root object
            depth_ = 1;
            return true;
        }
        // Must run before depth_ grows, so that only the outermost nested value gets a note.
        if (depth_ == 1) skip(what);
        if (++depth_ > kMaxSettingsDepth)
            return fail("nesting deeper than " + std::to_string(kMaxSettingsDepth) + " levels");
        return true;
    }

    bool close() {
        --depth_;
        return true;
    }

    void skip(const std::string& what) {
        contents.values.erase(key_); // a key given twice keeps its last value, here none
        contents.skipped.push_back("\"" + key_ + "\" holds " + what);
    }

    bool notAnObject() { return fail("not a JSON object of settings"); }

    bool fail(std::string why) {
        // Keeps the first reason; returning false makes the parser stop.
        if (error.empty()) error = std::move(why);
        return false;
    }

    int depth_ = 0;
    size_t entries_ = 0;
    std::string key_;
};

} // namespace

std::optional<SettingsFileContents> parseSettings(std::string_view text, std::string& error) {
    SettingsReader reader;
    const bool ok = Json::sax_parse(text, &reader);
    if (!ok || !reader.error.empty()) {
        error = reader.error.empty() ? "not valid JSON" : reader.error;
        return std::nullopt;
    }
    // The move is explicit because a member of a local is not moved implicitly on return.
    return std::move(reader.contents);
}

} // namespace tb
