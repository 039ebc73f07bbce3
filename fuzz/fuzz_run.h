#pragma once
// What every harness does around one input: quiet logs, an asset root that holds nothing (so no
// input can reach a real file), and the trace and the reports emptied, so that memory stays flat
// over millions of runs and one run cannot change the next.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/io/asset_root.h"

namespace tb::fuzz {

inline void startRun() {
    static const bool once = [] {
        setLogQuiet(true);
        AssetRoot::get().setDirectory("/nonexistent/tindlebay-fuzz-assets");
        return true;
    }();
    (void)once;
    Trace::get().clear();
    AssetRoot::get().clearMissing();
    Random::get().seed(1);
}

inline std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

} // namespace tb::fuzz
