#include "game/bridge/analytics_start.h"

#include <memory>

#include "engine/base/analytics.h"
#include "engine/io/key_value_store.h"
#include "game/bridge/bridge_settings.h"
#include "game/bridge/jni_analytics.h"
#include "game/bridge/jni_environment.h"

void startAnalytics() {
    tb::Analytics& analytics = tb::Analytics::get();
    if (JniEnvironment::javaVm()) {
        const std::string classPath = JniEnvironment::classPath(tb::KeyValueStore::get().getString(
            bridge_settings::kAnalyticsClassKey, bridge_settings::kAnalyticsClassDefault));
        // One per class for the process: a new start of the game reuses what was looked up.
        static std::shared_ptr<JniAnalytics> forwarder;
        if (!forwarder || forwarder->classPath() != classPath) forwarder = std::make_shared<JniAnalytics>(classPath);
        analytics.setSink(JniAnalytics::sinkFor(forwarder));
    }
    analytics.start();
}
