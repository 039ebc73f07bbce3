#pragma once
// The engine demo: pictures made in code rotated, scaled, flipped, tinted and half transparent,
// a colour layer, nested transforms, a clipped strip and moving actions; and from the asset
// pack a particle emitter, a walking skeleton and balls falling under engine physics.

namespace tb {

class Scene;

Scene* createDemoScene();

} // namespace tb
