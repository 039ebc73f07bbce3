#pragma once
// Food packing pushed over a plain scene standing in for the hub, with Selected_Level 0 as the
// truck tap leaves it.

#include <string>
#include <vector>

#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/game/activities/food_packing/packing_player.h"
#include "tests/game/shell/shell_fixture.h"

class FoodPackingScenario : public ShellScenario, protected Packing_Player {
protected:
    FoodPackingScenario() : Packing_Player(harness) {}

    void SetUp() override {
        packing = harness.pushActivity<View>("FoodPacking_View", 1.0f);
        ASSERT_NE(packing, nullptr);
        harness.step();
    }

    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (const auto& record : harness.trace("log")) lines.push_back(record.value("message", ""));
        return lines;
    }
    size_t bridgeCalls(const std::string& call) const {
        size_t n = 0;
        for (const auto& record : harness.trace("bridge")) n += record.value("call", "") == call;
        return n;
    }
};
