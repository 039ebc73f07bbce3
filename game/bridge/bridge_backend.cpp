/*
 * Filters messages by exact text alone, so a repeat under the other severity is dropped too.
 */
#include "game/bridge/bridge_backend.h"

#include "engine/base/log.h"

void BridgeBackend::reportOnce(bool error, const std::string& message) {
    if (!reported_.insert(message).second) return;
    if (error) tb::logError(message);
    else tb::logWarning(message);
}
