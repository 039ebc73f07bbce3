#include "engine/base/trace.h"

#include <cstdio>

namespace tb {

Trace& Trace::get() {
    static Trace instance;
    return instance;
}

void Trace::record(std::string_view kind, nlohmann::json fields) {
    nlohmann::json rec = {{"frame", frame_}, {"t", seconds_}, {"kind", kind}};
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) rec[key] = value;
    }
    if (file_.is_open()) {
        file_ << rec.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file_.flush();
    }
    records_.push_back(std::move(rec));
}

bool Trace::openFile(const std::string& path) {
    file_.close();
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_.is_open()) {
        std::fprintf(stderr, "trace: cannot write \"%s\"\n", path.c_str());
        return false;
    }
    for (auto& rec : records_) file_ << rec.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return true;
}

void Trace::closeFile() { file_.close(); }

std::vector<nlohmann::json> Trace::ofKind(std::string_view kind) const {
    std::vector<nlohmann::json> out;
    for (auto& rec : records_)
        if (rec["kind"] == kind) out.push_back(rec);
    return out;
}

} // namespace tb
