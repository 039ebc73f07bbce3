#pragma once
// The clothes shop pushed over a plain scene standing in for the hub, with readers for what the
// baby wears, what the wardrobe search would pick at a point, and the particles of a change.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/scene/scene.h"
#include "game/activities/dressup/dressup_view.h"
#include "game/core/views.h"
#include "game/physics/pixel_collision.h"
#include "tests/support/game_harness.h"

namespace dressup_test {

// Every outfit slot the baby has: ten of each garment, sleeves for all tops but 8 and 9.
inline std::vector<std::string> outfitSlots() {
    std::vector<std::string> slots;
    for (int i = 1; i <= 10; ++i) {
        for (const char* prefix : {"Bottom_", "Cap_", "Shoes_L_", "Shoes_R_", "Top_", "Necklace_", "Specs_"})
            slots.push_back(prefix + std::to_string(i));
        if (i != 8 && i != 9)
            for (const char* prefix : {"Top_L_", "Top_R_"}) slots.push_back(prefix + std::to_string(i));
    }
    return slots;
}

inline std::set<std::string> wornSlots(Dressup_View* view) {
    std::set<std::string> worn;
    for (const std::string& name : outfitSlots()) {
        const tb::Slot* slot = view->Baby_Skeleton->findSlot(name);
        if (slot && slot->color.a > 0.5f) worn.insert(name);
    }
    return worn;
}

// Pushes the shop and runs its first frame.
inline Dressup_View* openDressup(tb::test::GameHarness& harness) {
    auto* view = harness.pushActivity<Dressup_View>(views::kDressup);
    harness.step();
    return view;
}

// Whether the wardrobe's own rule takes `thumb` at layer point p: inside its box, and for tops
// and bottoms on one of its lit pixels.
inline bool takes(int category, tb::Sprite* thumb, tb::Vec2 p) {
    if (!thumb->getBoundingBox().containsPoint(p)) return false;
    const bool pixel = category == Dressup_View::Top || category == Dressup_View::Bottom;
    return !pixel || PixelCollision::getInstance()->collidesWithPoint(thumb, p);
}

// The thumbs asked before thumb n of category k (higher numbers first, then the shelf order).
inline std::vector<std::pair<int, tb::Sprite*>> askedBefore(Dressup_View* view, int category, int item) {
    std::vector<std::pair<int, tb::Sprite*>> before;
    for (int n = Dressup_View::kItems; n >= item; --n)
        for (int k : Dressup_View::Shelf_Order) {
            if (n == item && k == category) return before;
            before.push_back({k, view->Thumb_Of(k, n)});
        }
    return before;
}

// A layer point inside thumb n's box, with whether the thumb takes it and whether any thumb
// asked earlier takes it.
struct Probe {
    tb::Vec2 at;
    bool target = false;
    bool earlier = false;
};

// The first probe, on a 2-unit grid over thumb n's box searched outwards from its centre, that
// `wanted` accepts; at.x < 0 when none does.
template <class Wanted> Probe findProbe(Dressup_View* view, int category, int item, Wanted wanted) {
    tb::Sprite* thumb = view->Thumb_Of(category, item);
    const tb::Rect box = thumb->getBoundingBox();
    const tb::Vec2 centre{box.midX(), box.midY()};
    std::vector<tb::Vec2> grid;
    for (float y = box.minY() + 1; y < box.maxY(); y += 2)
        for (float x = box.minX() + 1; x < box.maxX(); x += 2) grid.push_back({x, y});
    std::stable_sort(grid.begin(), grid.end(),
                     [&](tb::Vec2 a, tb::Vec2 b) { return a.distance(centre) < b.distance(centre); });
    const auto before = askedBefore(view, category, item);
    for (tb::Vec2 at : grid) {
        Probe p{at, takes(category, thumb, at), false};
        for (auto& [k, other] : before) p.earlier = p.earlier || takes(k, other, at);
        if (wanted(p)) return p;
    }
    return Probe{{-1, -1}};
}

// The point nearest the thumb's centre where the search reaches it and it takes the touch.
inline tb::Vec2 pickPoint(Dressup_View* view, int category, int item) {
    return findProbe(view, category, item, [](const Probe& p) { return p.target && !p.earlier; }).at;
}

// The emitters in the shop loaded from `file`, by what the file says.
inline std::vector<tb::ParticleSystem*> particlesOf(Dressup_View* view, const std::string& file) {
    auto* reference = tb::ParticleSystem::create(file);
    const tb::ParticleConfig& want = reference->getConfig();
    std::vector<tb::ParticleSystem*> found;
    for (tb::Node* child : view->getChildren())
        if (auto* particle = dynamic_cast<tb::ParticleSystem*>(child)) {
            const tb::ParticleConfig& have = particle->getConfig();
            if (have.textureFileName == want.textureFileName && have.textureImageData == want.textureImageData &&
                have.maxParticles == want.maxParticles && have.duration == want.duration &&
                have.lifespan == want.lifespan && have.startSize == want.startSize && have.speed == want.speed &&
                have.startRadius == want.startRadius && have.mode == want.mode)
                found.push_back(particle);
        }
    return found;
}

} // namespace dressup_test
