#pragma once
// What the shell scenario fixtures share: a harness on a 1136 x 640 screen, the game's globals
// back at their start values, first-run settings, a URL opener that only records, and small
// readers of the trace.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/base/trace.h"
#include "engine/base/url_opener.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/key_value_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/bridge/ad_timing.h"
#include "game/core/screen_metrics.h"
#include "game/core/settings_keys.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "tests/support/harness.h"

class ShellScenario : public ::testing::Test {
protected:
    ShellScenario() {
        Compute_Screen_Metrics(1136, 640);
        Selected_Level = views::kCandy;
        Direction = 1;
        Enter_View = PopupOpen = false;
        for (bool& done : Done_View) done = false;
        Full_Ad_Delay = Banner_Ad_Delay = 120;
        Full_Ad_CNT = Banner_Ad_CNT = 0;
        tb::KeyValueStore& store = tb::KeyValueStore::get();
        store.setBool(settings::kFirstTime, true);
        store.setBool(settings::kSoundOn, true);
        store.setBool(settings::kMusicOn, true);
        tb::UrlOpener::get().setHandler([](const std::string&) { return true; });
        tb::Trace::get().clear();
    }
    ~ShellScenario() override { tb::UrlOpener::get().setHandler({}); }

    // Game time of the frame about to run, in seconds.
    double now() const { return harness.time(); }
    bool inputOn() const { return tb::EventDispatcher::get().isEnabled(); }

    // The effects started with this name, in order.
    std::vector<nlohmann::json> effects(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const auto& record : harness.trace("effect"))
            if (record.value("op", "") == "play" && record.value("name", "") == name) found.push_back(record);
        return found;
    }
    size_t played(const std::string& name) const { return effects(name).size(); }

    std::vector<nlohmann::json> scenes(const std::string& op) const {
        std::vector<nlohmann::json> found;
        for (const auto& record : harness.trace("scene"))
            if (record.value("op", "") == op) found.push_back(record);
        return found;
    }

    std::vector<std::string> analytics(const std::string& op) const { return harness.analytics(op); }

    std::string runningClass() const {
        tb::Scene* scene = harness.scene();
        return scene ? scene->className() : "";
    }

    // A tap at a point given in the coordinates of `node`'s parent (where a scene places it).
    void tapOn(const tb::Node* node) {
        const tb::Node* parent = node->getParent();
        const tb::Rect box = node->getBoundingBox();
        tb::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        harness.tap(parent ? parent->convertToWorldSpace(centre) : centre);
    }

    tb::test::Harness harness{1, 1136, 640};
};
