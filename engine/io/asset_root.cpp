/*
 * Turns asset names into paths under one folder and reads files from there. Both exists and
 * readBytes go through resolve, which checks the name before joining it to the folder, so a
 * refused name does not reach the disk. Failed reads and refused names end in reportMissing, whose
 * set filters repeats while its vector keeps the order; the two must be filled and cleared
 * together.
 */
#include "engine/io/asset_root.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace tb {

namespace {
std::string initialDirectory() {
    const char* env = std::getenv("TINDLEBAY_ASSETS");
    // A variable that is set but empty counts as unset.
    return env && *env ? env : ".";
}

// Quoted, with control characters visible, so a refused name is readable in a log line.
std::string printable(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be
        // negative and be escaped too. A newline comes out as \x0a.
        if (static_cast<unsigned char>(c) < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

constexpr std::string_view kRefused = "refused: the name must be relative and stay inside the asset folder";
} // namespace

AssetRoot& AssetRoot::get() {
    static AssetRoot instance(initialDirectory());
    return instance;
}

AssetRoot::AssetRoot(std::string directory) : directory_(std::move(directory)) {}

void AssetRoot::setDirectory(std::string directory) { directory_ = std::move(directory); }

bool AssetRoot::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // A NUL would end the path early once c_str() is handed to the system, so the file opened
    // would not be the name that was checked.
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        // Whole components are compared: "a/../b" splits into "a", ".." and "b" and is refused,
        // while "a..b" passes.
        if (name.substr(start, slash - start) == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> AssetRoot::resolve(std::string_view name) {
    if (!isSafeName(name)) {
        reportMissing(name, kRefused);
        return std::nullopt;
    }
    std::string path = directory_;
    // An empty folder gets no slash, which would turn a relative name into an absolute path.
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

bool AssetRoot::exists(std::string_view name) {
    auto path = resolve(name);
    struct stat info {};
    return path && ::stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path->c_str(), R_OK) == 0;
}

std::optional<std::vector<uint8_t>> AssetRoot::readBytes(std::string_view name, size_t maxBytes) {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    struct stat info {};
    if (::stat(path->c_str(), &info) != 0) {
        reportMissing(name, std::string("not found under ") + printable(directory_));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reportMissing(name, "not a regular file");
        return std::nullopt;
    }
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        reportMissing(name, "larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        reportMissing(name, std::string("cannot be opened: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after the stat gives a short read and is refused as a whole; bytes added
    // since then are not read.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        reportMissing(name, "read error");
        return std::nullopt;
    }
    return bytes;
}

void AssetRoot::reportMissing(std::string_view name, std::string_view reason) {
    // The first reason wins: later failures of the same name stay silent, even for another cause,
    // until clearMissing.
    if (reported_.contains(name)) return;
    reported_.emplace(name);
    reportOrder_.emplace_back(name);
    logWarning("asset " + printable(name) + ": " + std::string(reason));
    Trace::get().record("missing_asset", {{"name", std::string(name)}, {"reason", std::string(reason)}});
}

void AssetRoot::clearMissing() {
    reported_.clear();
    reportOrder_.clear();
}

} // namespace tb
