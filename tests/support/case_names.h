#pragma once
// Readable names for the cases of a parameterised suite, so that ctest and --gtest_filter list
// "Lines/BadInputLineTest.IsRefused.../t_minus_1_type_down" and not a case's raw bytes.
// GoogleTest takes letters, digits and underscores only: caseName() makes such a name of any text
// (or of words, such as a command line), each run of other characters one underscore, a minus
// sign before a digit "minus".

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tb::test {

inline std::string caseName(const std::string& text) {
    std::string name;
    bool gap = false;
    auto add = [&](const std::string& word) {
        if (gap && !name.empty()) name += '_';
        gap = false;
        name += word;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            gap = true;
            add("minus");
            gap = true;
        } else if (std::isalnum(c)) {
            add(std::string(1, char(c)));
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

inline std::string caseName(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += word + ' ';
    return caseName(text);
}

// A number as a short text ("0.001", "-2").
template <typename Number> std::string numberText(Number value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The generator for a table whose cases carry their own `name`.
inline constexpr auto ownName = [](const auto& info) { return caseName(std::string(info.param.name)); };

// The generator for a table of numbers or of cases with a PrintTo: the name is what it prints.
inline constexpr auto printedName = [](const auto& info) { return caseName(::testing::PrintToString(info.param)); };

} // namespace tb::test
