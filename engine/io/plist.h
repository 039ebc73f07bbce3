#pragma once
// XML property lists (particle systems, physics bodies) read into one generic value type.
//
// Reading is tolerant, as the files come from several authoring tools: every typed accessor
// converts between integer, real and boolean, parses numeric strings, and returns the caller's
// default when the value is missing or cannot be converted. So `plist["bodies"]["car"]["friction"]
// .asFloat(0.2f)` never throws and never needs a type check first. A file that is not a
// property list at all (broken XML, unknown elements, a <key> without a value) is refused as a
// whole with a message naming the file, and so is one beyond the reader's limits: 16 MiB of text,
// 100,000 values, nesting 200 deep.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tb {

class PlistValue {
public:
    enum class Type { None, Dictionary, Array, String, Integer, Real, Boolean, Data, Date };

    using Array = std::vector<PlistValue>;
    // File order is kept; a key given twice keeps its first place and its last value.
    using Dictionary = std::vector<std::pair<std::string, PlistValue>>;
    using Bytes = std::vector<uint8_t>;

    PlistValue() = default; // None: what a missing key or index reads as
    static PlistValue dictionary(Dictionary entries);
    static PlistValue array(Array elements);
    static PlistValue string(std::string text);
    static PlistValue integer(int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue data(Bytes bytes);
    static PlistValue date(std::string iso8601); // kept as its text

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }

    // Real to integer truncates towards zero and saturates; an integer wraps to 32 bits in asInt
    // (so 4294967295 reads as -1, the all-bits mask). Booleans read as 0 / 1. Strings are
    // parsed as a whole ("12", " 1.5 "); strings "true"/"yes" and "false"/"no" read as booleans.
    int asInt(int fallback = 0) const;
    int64_t asInt64(int64_t fallback = 0) const;
    float asFloat(float fallback = 0) const;
    double asDouble(double fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // Strings and dates as they are; numbers and booleans as text ("12", "1.5", "true").
    std::string asString(std::string_view fallback = {}) const;
    // Bytes of a <data> value; empty for anything else.
    const Bytes& asData() const;

    // Lookup that never fails: a missing key, an index past the end, or a value that is not a
    // dictionary / array gives a None value.
    const PlistValue& operator[](std::string_view key) const;
    const PlistValue& operator[](size_t index) const;
    bool contains(std::string_view key) const;
    // Entries of a dictionary or elements of an array; 0 for anything else.
    size_t size() const;
    // Empty unless this is a dictionary / array.
    const Dictionary& entries() const;
    const Array& elements() const;

    // Adds or replaces (in place) one entry; turns a None value into a dictionary first.
    void set(std::string key, PlistValue value);

private:
    struct Number {
        int64_t integer = 0;
        double real = 0;
    };
    Type type_ = Type::None;
    std::variant<std::monostate, Dictionary, Array, std::string, Number, bool, Bytes> payload_;
};

// Parses property-list XML. `sourceName` names the text in warnings. nullopt (with a warning)
// if the text is not a property list; an empty <plist/> is a None value, not a failure.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string_view sourceName);

// Reads and parses the asset `name`. A missing or refused file is nullopt, reported once
// through the asset root like every other missing asset.
std::optional<PlistValue> loadPlist(std::string_view name);

} // namespace tb
