// The candy machine under heavy two-hand tapping: 400 balls in play at once (24 taps a second
// for the 17 s a ball lives). One iteration is one fixed step of the machine: the belt, the
// physics step and the judging, as its per-frame update runs them. Goal: at most 2 ms.
//
// The balls are dropped by taps on the colour buttons through the headless harness, as a child
// drops them; the counter is made endless first so the belt never stops.

#include <benchmark/benchmark.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/activities/candy/candy_collect_view.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "tests/support/harness.h"

namespace {

constexpr int kLiveBalls = 400;

void BM_CandyStep(benchmark::State& state) {
    tb::test::Harness harness(7);
    Compute_Screen_Metrics(1136, 640);
    Selected_Level = 1;
    harness.run(tb::Scene::create());
    tb::Scene* scene = Candy_Collect_View::createScene();
    auto* view = dynamic_cast<Candy_Collect_View*>(scene->getChildren().at(0));
    tb::Director::get().pushScene(scene);
    harness.advance(0.6);
    view->Remaining_Candy = 1 << 30;

    // Two fingers taking turns over all six buttons, one tap every 2.5 frames.
    for (int tap = 0; int(view->Live_Balls.size()) < kLiveBalls; ++tap) {
        const tb::Node* button = view->Candy_Button[tap % Candy_Collect_View::kColours + 1];
        harness.tap(view->convertToWorldSpace(button->getPosition()), tap % 2);
        harness.step(tap % 2 ? 3 : 2);
    }

    for (auto _ : state) view->update(1.0f / 60);
    state.counters["live_balls"] = double(view->Live_Balls.size());
}
BENCHMARK(BM_CandyStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
