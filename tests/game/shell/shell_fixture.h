#pragma once
// What the shell scenario fixtures share: a game harness on a 1136 x 640 screen, a URL opener
// that only records, and small readers of the trace.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/base/url_opener.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "game/core/views.h"
#include "tests/support/game_harness.h"

class ShellScenario : public ::testing::Test {
protected:
    ShellScenario() {
        tb::UrlOpener::get().setHandler([](const std::string&) { return true; });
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

    tb::test::GameHarness harness{1, 1136, 640};
};
