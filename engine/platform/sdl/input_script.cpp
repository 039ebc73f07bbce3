#include "engine/platform/sdl/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/event/touch.h"

namespace tb {

namespace {
struct TypeName {
    InputEvent::Type type;
    const char* name;
};
constexpr TypeName kTypes[] = {{InputEvent::Type::Down, "down"},
                               {InputEvent::Type::Move, "move"},
                               {InputEvent::Type::Up, "up"},
                               {InputEvent::Type::Key, "key"}};

struct KeyName {
    int code;
    const char* name;
};
constexpr KeyName kKeys[] = {{KeyCode::Back, "back"}};

// Far beyond any real session, so only a damaged or made-up script meets them: a touch point
// this far off the screen (a 1e39 once became an infinite position), a time of more than ten
// days, a line that is no event of ours, more events than a day of play.
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxTime = 1e6;
constexpr size_t kMaxLineBytes = 1024;
constexpr size_t kMaxEvents = 1000000;

bool numberWithin(const nlohmann::json& value, double low, double high) {
    return value.is_number() && value.get<double>() >= low && value.get<double>() <= high;
}

// Empty when `line` is a valid event (stored in `out`), else what is wrong with it.
std::string parseLine(const std::string& line, InputEvent& out) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    if (!j.contains("t") || !numberWithin(j["t"], 0, kMaxTime))
        return "\"t\" must be a number of seconds from 0 to " + std::to_string(int(kMaxTime));
    out.time = j["t"].get<double>();
    if (!j.contains("type") || !j["type"].is_string()) return "\"type\" must be down, move, up or key";
    std::string type = j["type"];
    auto found = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const TypeName& t) { return type == t.name; });
    if (found == std::end(kTypes)) return "unknown type \"" + type + "\" (down, move, up or key)";
    out.type = found->type;
    if (out.type == InputEvent::Type::Key) {
        std::string key = j.contains("key") && j["key"].is_string() ? j["key"].get<std::string>() : "";
        auto k = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyName& n) { return key == n.name; });
        if (k == std::end(kKeys)) return "\"key\" must be \"back\"";
        out.keyCode = k->code;
        return {};
    }
    if (!j.contains("x") || !numberWithin(j["x"], -kMaxCoordinate, kMaxCoordinate) || !j.contains("y") ||
        !numberWithin(j["y"], -kMaxCoordinate, kMaxCoordinate))
        return "a " + type + " needs numbers \"x\" and \"y\" from -" + std::to_string(int(kMaxCoordinate)) + " to " +
               std::to_string(int(kMaxCoordinate));
    out.location = {j["x"].get<float>(), j["y"].get<float>()};
    if (j.contains("id")) {
        if (!j["id"].is_number_integer() || j["id"].get<int64_t>() < 0 || j["id"].get<int64_t>() > 1000)
            return "\"id\" must be a whole number from 0 to 1000";
        out.id = j["id"].get<int>();
    }
    return {};
}

// The next line without its newline, at most kMaxLineBytes + 1 of it, so one endless line
// cannot fill memory; false at the end of the input.
bool readLine(std::istream& in, std::string& line) {
    line.clear();
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') return true;
        if (line.size() <= kMaxLineBytes) line += char(c);
    }
    return !line.empty();
}
} // namespace

InputScript parseInputScript(std::istream& in, const std::string& source) {
    InputScript script;
    std::string line;
    for (int number = 1; readLine(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        InputEvent event;
        std::string problem;
        if (line.size() > kMaxLineBytes) problem = "longer than " + std::to_string(kMaxLineBytes) + " bytes";
        else if (script.events.size() == kMaxEvents) problem = "more than " + std::to_string(kMaxEvents) + " events";
        else problem = parseLine(line, event);
        if (!problem.empty()) {
            script.events.clear();
            script.error = source + ":" + std::to_string(number) + ": " + problem;
            return script;
        }
        script.events.push_back(event);
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    return script;
}

InputScript loadInputScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        InputScript script;
        script.error = "cannot read input script \"" + path + "\"";
        return script;
    }
    return parseInputScript(in, path);
}

std::string formatInputEvent(const InputEvent& event) {
    nlohmann::ordered_json j;
    j["t"] = event.time;
    for (const TypeName& t : kTypes)
        if (t.type == event.type) j["type"] = t.name;
    if (event.type == InputEvent::Type::Key) {
        for (const KeyName& k : kKeys)
            if (k.code == event.keyCode) j["key"] = k.name;
    } else {
        j["x"] = event.location.x;
        j["y"] = event.location.y;
        if (event.id != 0) j["id"] = event.id;
    }
    return j.dump();
}

} // namespace tb
