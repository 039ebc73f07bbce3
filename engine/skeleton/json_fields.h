#pragma once
// Tolerant field reads for the skeleton JSON loader: a missing or wrongly typed field takes its
// default, as exporters leave out every field that holds its default.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tb::json_fields {

using Json = nlohmann::json;

inline float number(const Json& object, const char* key, float fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

inline bool boolean(const Json& object, const char* key, bool fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

inline std::optional<std::string> text(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The field itself, or a null value when absent.
inline const Json& field(const Json& object, const char* key) {
    static const Json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

} // namespace tb::json_fields
