/*
 * Turns each record into a JSON object stamped with the current frame and time, then writes it to
 * the open file, keeps it in memory, or both. byKind_ maps a kind to positions in records_, so the
 * two must grow and be cleared together. The trace's own troubles go straight to stderr, as log
 * would record into the trace again.
 */
#include "engine/base/trace.h"

#include <cstdio>

namespace tb {

namespace {
std::string line(const nlohmann::json& rec) {
    // Indent -1 keeps a record on one line; replace substitutes U+FFFD for invalid UTF-8, where
    // the default handler would throw.
    return rec.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

Trace& Trace::get() {
    static Trace instance;
    return instance;
}

void Trace::record(std::string_view kind, nlohmann::json fields) {
    if (!keep_ && !file_.is_open()) return;
    nlohmann::json rec = {{"frame", frame_}, {"t", seconds_}, {"kind", kind}};
    if (fields.is_object()) {
        // Fields go in last, so one named "frame", "t" or "kind" overrides the stamp.
        for (auto& [key, value] : fields.items()) rec[key] = std::move(value);
    }
    if (file_.is_open()) {
        // Flushed per record, so a trace of a run that crashed ends at the crash.
        file_ << line(rec) << '\n';
        file_.flush();
    }
    if (keep_) keep(kind, std::move(rec));
}

void Trace::keep(std::string_view kind, nlohmann::json&& rec) {
    if (records_.size() >= limit_) {
        if (!limitReported_)
            std::fprintf(stderr, "trace: %zu records kept in memory; later ones are only written to the file\n",
                         limit_);
        limitReported_ = true;
        return;
    }
    auto it = byKind_.find(kind);
    if (it == byKind_.end()) it = byKind_.emplace(std::string(kind), std::vector<size_t>{}).first;
    // Taken before the push, the size is the index the record is about to get.
    it->second.push_back(records_.size());
    records_.push_back(std::move(rec));
}

bool Trace::openFile(const std::string& path) {
    file_.close();
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_.is_open()) {
        std::fprintf(stderr, "trace: cannot write \"%s\"\n", path.c_str());
        return false;
    }
    // Records kept before the file was opened are written first, so it holds them too.
    for (auto& rec : records_) file_ << line(rec) << '\n';
    return true;
}

void Trace::closeFile() { file_.close(); }

void Trace::keepInMemory(bool keep, size_t limit) {
    keep_ = keep;
    limit_ = limit;
}

const std::vector<size_t>& Trace::positionsOf(std::string_view kind) const {
    static const std::vector<size_t> none;
    auto it = byKind_.find(kind);
    return it == byKind_.end() ? none : it->second;
}

std::vector<nlohmann::json> Trace::ofKind(std::string_view kind) const {
    std::vector<nlohmann::json> out;
    const std::vector<size_t>& positions = positionsOf(kind);
    out.reserve(positions.size());
    for (size_t at : positions) out.push_back(records_[at]);
    return out;
}

void Trace::clear() {
    records_.clear();
    byKind_.clear();
    limitReported_ = false;
}

} // namespace tb
