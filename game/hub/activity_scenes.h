#pragma once
// The scenes the hub opens: the activity of each shop view, and food packing.

namespace tb {
class Scene;
}

// The activity of a shop view (1..6, 8 the checkout); nullptr for a number that is no view.
tb::Scene* Create_View_Scene(int view);
// Food packing, opened through the truck at the mall doors.
tb::Scene* Create_FoodPacking_Scene();
