/*
 * Keeps one process-wide copy of the run's options, default-built until a run sets it.
 */
#include "engine/platform/sdl/run_options.h"

namespace tb {

namespace {
RunOptions& active() {
    static RunOptions options;
    return options;
}
} // namespace

const RunOptions& activeRunOptions() { return active(); }
void setActiveRunOptions(const RunOptions& options) { active() = options; }

} // namespace tb
