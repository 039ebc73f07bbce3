/*
 * Turns property-list XML into PlistValue trees and reads them back leniently. Text goes through
 * convert(), which lets pugixml build a DOM and has one Converter walk it recursively; a problem
 * anywhere empties the whole result, so callers get a complete tree or nullopt. parsePlist() logs
 * the reason, while loadPlist() hands it to the asset root. In a PlistValue, type_ says which
 * alternative payload_ holds, and the factories set both together, which is why accessors can call
 * std::get after looking at type_ alone.
 */
#include "engine/io/plist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include <pugixml.hpp>

#include "engine/base/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/base64.h"

namespace tb {

namespace {
// Lookups that find nothing return these by reference, so they need static lifetime: a temporary
// would dangle as soon as the accessor returned.
const PlistValue kNone;
const PlistValue::Dictionary kNoEntries;
const PlistValue::Array kNoElements;
const PlistValue::Bytes kNoBytes;

// Returns a view into the caller's text, valid only as long as that text. Blank input needs the
// early return, since substr(npos) would throw.
std::string_view trimmed(std::string_view s) {
    constexpr std::string_view spaces = " \t\n\r\f\v";
    size_t first = s.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(spaces) - first + 1);
}

// Accepts a number only if it fills the whole text apart from surrounding whitespace: "12px" stops
// at the "p", so `end` falls short and the result is nullopt. For int64_t "1.5" fails the same
// way, which is why callers try double next. from_chars ignores the locale, so the decimal
// separator is a dot on every system.
template <typename T> std::optional<T> parseWhole(std::string_view text) {
    text = trimmed(text);
    // from_chars reads a leading minus but not a plus, so "+3" would be refused without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Clamps before converting: a cast of an out-of-range double is undefined.
int64_t saturatedInt64(double d) {
    // NaN compares false with everything, so it would slip past both range checks into the cast.
    if (std::isnan(d)) return 0;
    // As a double this literal rounds up to 2^63, the first value that no longer fits, hence >=
    // and not >.
    if (d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// Knows exactly these spellings: "True" gives nullopt, and so do "1" and "0", which the callers
// read as numbers.
std::optional<bool> boolFromText(std::string_view text) {
    text = trimmed(text);
    if (text == "true" || text == "yes" || text == "YES") return true;
    if (text == "false" || text == "no" || text == "NO") return false;
    return std::nullopt;
}

std::string realToText(double d) {
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters.
    // to_chars writes no terminator, so the string is built from the two pointers.
    char buffer[32];
    // Shortest text that reads back as the same double.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, d);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}
} // namespace

PlistValue PlistValue::dictionary(Dictionary entries) {
    PlistValue v;
    v.type_ = Type::Dictionary;
    v.payload_ = std::move(entries);
    return v;
}

PlistValue PlistValue::array(Array elements) {
    PlistValue v;
    v.type_ = Type::Array;
    v.payload_ = std::move(elements);
    return v;
}

PlistValue PlistValue::string(std::string text) {
    PlistValue v;
    v.type_ = Type::String;
    v.payload_ = std::move(text);
    return v;
}

PlistValue PlistValue::integer(int64_t value) {
    PlistValue v;
    v.type_ = Type::Integer;
    // Both forms are stored so that each accessor can pick one without converting. Beyond 2^53 the
    // double may be rounded while the integer stays exact.
    v.payload_ = Number{value, static_cast<double>(value)};
    return v;
}

PlistValue PlistValue::real(double value) {
    PlistValue v;
    v.type_ = Type::Real;
    // 2.7 is stored as {2, 2.7}, and 1e30 as {INT64_MAX, 1e30}.
    v.payload_ = Number{saturatedInt64(value), value};
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    PlistValue v;
    v.type_ = Type::Boolean;
    v.payload_ = value;
    return v;
}

PlistValue PlistValue::data(Bytes bytes) {
    PlistValue v;
    v.type_ = Type::Data;
    v.payload_ = std::move(bytes);
    return v;
}

PlistValue PlistValue::date(std::string iso8601) {
    // Dates share the std::string alternative with strings and differ in type_ alone. The numeric
    // accessors switch on type_, so a date gives their fallback even when its text looks like a
    // number.
    PlistValue v = string(std::move(iso8601));
    v.type_ = Type::Date;
    return v;
}

int64_t PlistValue::asInt64(int64_t fallback) const {
    switch (type_) {
    case Type::Integer:
    case Type::Real: return std::get<Number>(payload_).integer;
    case Type::Boolean: return std::get<bool>(payload_) ? 1 : 0;
    case Type::String: {
        const auto& text = std::get<std::string>(payload_);
        // The integer attempt comes first because a double would round 9007199254740993 to
        // 9007199254740992. After that "1.9" is read as a double and truncates to 1, and "yes"
        // gives 1.
        if (auto i = parseWhole<int64_t>(text)) return *i;
        if (auto d = parseWhole<double>(text)) return saturatedInt64(*d);
        if (auto b = boolFromText(text)) return *b ? 1 : 0;
        return fallback;
    }
    default: return fallback;
    }
}

int PlistValue::asInt(int fallback) const {
    // Reals saturate instead of wrapping: 3e9 gives 2147483647.
    if (type_ == Type::Real) return static_cast<int>(std::clamp<int64_t>(asInt64(), INT32_MIN, INT32_MAX));
    // Wrapping keeps the bit pattern of 32-bit masks written as unsigned numbers.
    return static_cast<int>(static_cast<uint32_t>(asInt64(fallback)));
}

double PlistValue::asDouble(double fallback) const {
    switch (type_) {
    case Type::Integer:
    case Type::Real: return std::get<Number>(payload_).real;
    case Type::Boolean: return std::get<bool>(payload_) ? 1 : 0;
    case Type::String: {
        const auto& text = std::get<std::string>(payload_);
        // No integer attempt is needed here, as the double parser reads "12" too.
        if (auto d = parseWhole<double>(text)) return *d;
        if (auto b = boolFromText(text)) return *b ? 1 : 0;
        return fallback;
    }
    default: return fallback;
    }
}

float PlistValue::asFloat(float fallback) const { return static_cast<float>(asDouble(fallback)); }

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
    case Type::Boolean: return std::get<bool>(payload_);
    case Type::Integer:
    // Tests the real form, because 0.5 has the integer form 0 and would read as false.
    case Type::Real: return std::get<Number>(payload_).real != 0;
    case Type::String: {
        const auto& text = std::get<std::string>(payload_);
        if (auto b = boolFromText(text)) return *b;
        if (auto d = parseWhole<double>(text)) return *d != 0;
        return fallback;
    }
    default: return fallback;
    }
}

std::string PlistValue::asString(std::string_view fallback) const {
    switch (type_) {
    case Type::String:
    case Type::Date: return std::get<std::string>(payload_);
    // Printed from the integer form, which is exact where the double may be rounded.
    case Type::Integer: return std::to_string(std::get<Number>(payload_).integer);
    case Type::Real: return realToText(std::get<Number>(payload_).real);
    case Type::Boolean: return std::get<bool>(payload_) ? "true" : "false";
    default: return std::string(fallback);
    }
}

// For a Data value the reference points into this object, so it must not be kept past a change to
// the value or its destruction.
const PlistValue::Bytes& PlistValue::asData() const {
    return type_ == Type::Data ? std::get<Bytes>(payload_) : kNoBytes;
}

const PlistValue& PlistValue::operator[](std::string_view key) const {
    // A linear scan, since a Dictionary is a vector in file order. entries() is empty for other
    // types, so a chain of lookups that misses early keeps yielding kNone.
    for (const auto& [k, v] : entries())
        if (k == key) return v;
    return kNone;
}

const PlistValue& PlistValue::operator[](size_t index) const {
    const auto& list = elements();
    return index < list.size() ? list[index] : kNone;
}

bool PlistValue::contains(std::string_view key) const {
    for (const auto& entry : entries())
        if (entry.first == key) return true;
    return false;
}

size_t PlistValue::size() const { return type_ == Type::Array ? elements().size() : entries().size(); }

const PlistValue::Dictionary& PlistValue::entries() const {
    return type_ == Type::Dictionary ? std::get<Dictionary>(payload_) : kNoEntries;
}

const PlistValue::Array& PlistValue::elements() const {
    return type_ == Type::Array ? std::get<Array>(payload_) : kNoElements;
}

// Does nothing on a value that is neither None nor a dictionary. Appending may reallocate the
// vector, so references obtained earlier from operator[] or entries() can become invalid.
void PlistValue::set(std::string key, PlistValue value) {
    if (type_ == Type::None) *this = dictionary({});
    if (type_ != Type::Dictionary) return;
    auto& dict = std::get<Dictionary>(payload_);
    // Replacing keeps keys unique, which lookups rely on: they stop at the first match and would
    // hide a later duplicate.
    for (auto& entry : dict) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    dict.emplace_back(std::move(key), std::move(value));
}

namespace {
// Limits far beyond any real file (a body file of the game holds about a thousand values): the
// depth keeps hostile input from exhausting the stack, the count and size from exhausting memory.
constexpr int kMaxDepth = 200;
// Counted over the whole document, with each container counting as a value too.
constexpr size_t kMaxValues = 100000;
constexpr size_t kMaxBytes = 16 * 1024 * 1024;

// Holds the state of one walk: values_ and error_ add up over all levels, so each document needs a
// fresh Converter.
class Converter {
public:
    std::optional<PlistValue> value(const pugi::xml_node& node, int depth) {
        // The root is at depth 0 and each container adds 1. Checking before descending bounds the
        // recursion between value(), dictionary() and array().
        if (depth > kMaxDepth) return fail("nesting deeper than " + std::to_string(kMaxDepth));
        if (++values_ > kMaxValues) return fail("more than " + std::to_string(kMaxValues) + " values");
        std::string_view tag = node.name();
        // This is "" for an element without text, so <string/> becomes an empty string and
        // <integer/> reaches integer() as empty text.
        std::string_view text = node.child_value();
        if (tag == "dict") return dictionary(node, depth);
        if (tag == "array") return array(node, depth);
        if (tag == "string") return PlistValue::string(std::string(text));
        if (tag == "date") return PlistValue::date(std::string(trimmed(text)));
        if (tag == "true") return PlistValue::boolean(true);
        if (tag == "false") return PlistValue::boolean(false);
        if (tag == "integer") return integer(text);
        if (tag == "real") return real(text);
        if (tag == "data") {
            auto bytes = base64Decode(text);
            if (!bytes) return fail("<data> is not valid base64");
            return PlistValue::data(std::move(*bytes));
        }
        return fail("unknown element <" + std::string(tag) + ">");
    }

    // Keeps the first reason; the caller decides how to report it.
    std::nullopt_t fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return std::nullopt;
    }
    const std::string& error() const { return error_; }

private:
    std::optional<PlistValue> dictionary(const pugi::xml_node& node, int depth) {
        PlistValue::Dictionary entries;
        // Where each key sits, so a repeated key is found without scanning all before it.
        std::unordered_map<std::string, size_t> placeOf;
        // Takes the child elements in pairs, a <key> and then its value, stepping over nodes
        // between them that are not elements.
        for (auto child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) != "key")
                return fail("<" + std::string(child.name()) + "> in a <dict> where a <key> belongs");
            auto valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            // A second <key> in the value's place means the first has none; taking it as a value
            // would shift each later pair by one.
            if (!valueNode || std::string_view(valueNode.name()) == "key")
                return fail("<key>" + std::string(child.child_value()) + "</key> has no value");
            auto v = value(valueNode, depth + 1);
            if (!v) return std::nullopt;
            // entries.size() is the index a new entry will get; for a known key try_emplace
            // ignores it and returns the old index. So a=1, b=2, a=3 ends as a=3, b=2.
            auto [place, added] = placeOf.try_emplace(child.child_value(), entries.size());
            if (added) entries.emplace_back(place->first, std::move(*v));
            else entries[place->second].second = std::move(*v);
            // Moves to the value so that the loop's next_sibling() goes on after the pair.
            child = valueNode;
        }
        return PlistValue::dictionary(std::move(entries));
    }

    std::optional<PlistValue> array(const pugi::xml_node& node, int depth) {
        PlistValue::Array list;
        for (auto child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            auto v = value(child, depth + 1);
            if (!v) return std::nullopt;
            list.push_back(std::move(*v));
        }
        return PlistValue::array(std::move(list));
    }

    // "<integer/>" is 0. A fractional text keeps its fraction (as a real), so a tool that
    // wrote 0.5 into an <integer> still gives 0.5 to asFloat.
    std::optional<PlistValue> integer(std::string_view text) {
        if (trimmed(text).empty()) return PlistValue::integer(0);
        if (auto i = parseWhole<int64_t>(text)) return PlistValue::integer(*i);
        // Also takes integers too large for 64 bits: 99999999999999999999 becomes the real 1e20,
        // which asInt64() later saturates.
        if (auto d = parseWhole<double>(text)) return PlistValue::real(*d);
        return fail("<integer>" + std::string(text) + "</integer> is not a number");
    }

    std::optional<PlistValue> real(std::string_view text) {
        if (trimmed(text).empty()) return PlistValue::real(0);
        if (auto d = parseWhole<double>(text)) return PlistValue::real(*d);
        return fail("<real>" + std::string(text) + "</real> is not a number");
    }

    std::string error_;
    size_t values_ = 0;
};

// The value, or nullopt with `error` saying why the text is not a property list.
std::optional<PlistValue> convert(std::string_view xml, std::string& error) {
    Converter converter;
    // Copies the converter's reason into `error` on the way out; after a success that reason is
    // empty.
    auto result = [&](std::optional<PlistValue> v) {
        error = converter.error();
        return v;
    };
    // Checked before load_buffer, so oversized text never costs a DOM.
    if (xml.size() > kMaxBytes)
        return result(converter.fail("larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB"));
    pugi::xml_document doc;
    // ws_pcdata_single keeps "<string> </string>" as one space instead of dropping it.
    auto parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                  pugi::encoding_utf8);
    if (!parsed)
        return result(converter.fail(std::string("broken XML at byte ") + std::to_string(parsed.offset) + ": " +
                                     parsed.description()));
    pugi::xml_node root = doc.document_element();
    if (!root) return result(converter.fail("no XML element"));
    // Tolerate a bare value without the <plist> wrapper.
    if (std::string_view(root.name()) == "plist") {
        // Whitespace text may come before the value, so look for the first element and not just
        // the first child.
        root = root.first_child();
        while (root && root.type() != pugi::node_element) root = root.next_sibling();
        if (!root) return PlistValue();
    }
    // The nodes belong to `doc`, which must live until this returns; the resulting tree holds its
    // own copies of all text.
    return result(converter.value(root, 0));
}
} // namespace

std::optional<PlistValue> parsePlist(std::string_view xml, std::string_view sourceName) {
    std::string error;
    auto value = convert(xml, error);
    if (!value) logWarning("property list \"" + std::string(sourceName) + "\" refused: " + error);
    return value;
}

std::optional<PlistValue> loadPlist(std::string_view name) {
    auto bytes = AssetRoot::get().readBytes(name, kMaxBytes);
    if (!bytes) return std::nullopt;
    std::string error;
    auto value = convert(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
    // The reason goes to the asset root under the asset's name, not to logWarning() as in
    // parsePlist().
    if (!value) AssetRoot::get().reportMissing(name, "not a valid property list: " + error);
    return value;
}

} // namespace tb
