/*
 * Runs nlohmann's event parser over the text with a handler that discards values and counts open
 * brackets; passing the limit stops the parse and sets the flag that decides the answer.
 */
#include "engine/skeleton/json_depth.h"

#include <nlohmann/json.hpp>

namespace tb {

namespace {

// Counts open arrays and objects; stopping at the limit ends the pass early.
class DepthCounter : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DepthCounter(int limit) : limit_(limit) {}
    bool tooDeep() const { return tooDeep_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool open() {
        // With a limit of 2, the third bracket of [[[ makes depth_ 3, and the false return ends
        // the parse there.
        if (++depth_ <= limit_) return true;
        tooDeep_ = true;
        return false;
    }
    bool close() {
        --depth_;
        return true;
    }

    int limit_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

} // namespace

bool jsonNestingWithin(std::string_view text, int limit) {
    DepthCounter counter(limit);
    // The returned bool is ignored because it is false for malformed and too deep text alike; only
    // tooDeep_ tells them apart. The final false accepts text after the first value.
    nlohmann::json::sax_parse(text.begin(), text.end(), &counter, nlohmann::json::input_format_t::json, false);
    return !counter.tooDeep();
}

} // namespace tb
