#pragma once
// The bridge on its desktop backend over a settings store of the test's own, with the ad timing
// back at its start values and an empty trace.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/io/key_value_store.h"
#include "game/bridge/ad_timing.h"
#include "game/bridge/bridge_class.h"
#include "game/bridge/desktop_bridge_backend.h"
#include "tests/support/game_harness.h"

class DesktopBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        tb::setLogQuiet(true);
        tb::Trace::get().clear();
        BridgeClass::setBackend(std::make_unique<DesktopBridgeBackend>(settings));
        tb::test::resetGame();
    }
    void TearDown() override { BridgeClass::setBackend(nullptr); }

    static std::vector<nlohmann::json> bridgeCalls() { return tb::Trace::get().ofKind("bridge"); }
    static bool logged(const std::string& fragment) {
        for (const auto& record : tb::Trace::get().ofKind("log"))
            if (record.value("message", "").find(fragment) != std::string::npos) return true;
        return false;
    }

    tb::KeyValueStore settings;
};
