// One frame of the truck drive (road, bays and the car checks) after a long drive: the argument
// is how many cars have come and gone before. The work of a frame must not grow with it; an
// hour's drive makes about 720 cars.

#include <benchmark/benchmark.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/activities/truck/truck_view.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "tests/support/harness.h"

namespace {

void BM_TruckFrame(benchmark::State& state) {
    tb::test::Harness harness(5);
    Compute_Screen_Metrics(1136, 640);
    Selected_Level = 0;
    harness.run(tb::Scene::create());
    tb::Scene* scene = Truck_View::createScene();
    auto* truck = dynamic_cast<Truck_View*>(scene->getChildren().at(0));
    tb::Director::get().pushScene(scene);
    harness.advance(1.2);
    truck->unschedule(Truck_View::kCarKey);
    // Lane 1 reaches no bay; the cars of the past drive up lane 4 and leave the road.
    truck->Lane_No = 1;
    truck->Truck_Sprite->setPosition(truck->Truck_Lane_Pos[1]);
    for (int n = 0; n < state.range(0); ++n) {
        truck->Car_Generate();
        truck->getChildByTag(truck->Car_CNT)->setPositionX(truck->Car_Lane_Pos[4]);
    }
    harness.advance(15.5);
    // The few cars on the road now, as in any frame of the drive.
    for (int n = 0; n < 3; ++n) {
        truck->Car_Generate();
        truck->getChildByTag(truck->Car_CNT)->setPositionX(truck->Car_Lane_Pos[4]);
    }

    for (auto _ : state) truck->update(1.0f / 60);
    state.counters["cars_made"] = double(truck->Car_CNT);
}
BENCHMARK(BM_TruckFrame)->Arg(0)->Arg(720)->Arg(2880)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
