#pragma once
// What the runtime draws when no game registered its start-up: pictures made in code (no asset
// needed) rotated, scaled, flipped, tinted and half transparent, a colour layer, nested
// transforms, a clipped strip and moving actions.

namespace tb {

class Scene;

Scene* createDemoScene();

} // namespace tb
