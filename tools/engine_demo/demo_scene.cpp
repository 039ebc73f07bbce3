/*
 * Builds one scene that puts the engine's drawing, actions, particles, skeletons and physics side
 * by side. Two pictures are computed pixel by pixel, turned into textures once and shared by the
 * sprites of the helper functions. Each helper adds its own group at fixed coordinates, so groups
 * can be changed separately as long as their areas stay apart. After that nothing here runs per
 * frame except the clipping node's visit and the sparkle callback; motion comes from repeating
 * actions, the skeleton animation and the physics world.
 */
#include "tools/engine_demo/demo_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"

namespace tb {

namespace {
// Pixels are stored row by row, four bytes each, so (2, 1) in a 96 wide image starts at byte (96 +
// 2) * 4 = 392. There is no bounds check: x and y must lie inside the image.
void put(RgbaImage& image, int x, int y, Color4B c) {
    uint8_t* p = &image.pixels[size_t((y * image.width + x) * 4)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Zero bytes make every pixel transparent black until it is put.
RgbaImage blank(int w, int h) {
    RgbaImage image{w, h, {}};
    image.pixels.assign(size_t(w * h * 4), 0);
    return image;
}

// A card with a warm gradient, a dark stripe on its left edge and a white arrow pointing right
// in its upper half: every rotation and flip shows.
RgbaImage cardPicture() {
    const int w = 96, h = 64;
    RgbaImage image = blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With y at most 63 the shade ends at 129 and the blue below at 123, so neither wraps
            // in a byte. A card taller than 128 rows would wrap the shade.
            uint8_t shade = uint8_t(255 - y * 2);
            Color4B c{255, shade, uint8_t(60 + y), 255};
            if (x < 10) c = {90, 30, 30, 255};
            int ax = x - 40, ay = y - 8; // arrow: a triangle of 30 x 24 pixels
            // The half height shrinks from 12 at the left edge to 1 at the tip: for ax = 15 it is
            // 12 - 6 = 6, which keeps ay from 6 to 18. The division is on integers, so the slope
            // goes in steps.
            if (ax >= 0 && ax < 30 && ay >= 0 && ay < 24 && std::abs(ay - 12) <= 12 - ax * 12 / 30)
                c = {255, 255, 255, 255};
            put(image, x, y, c);
        }
    return image;
}

// A soft white round ball (tinted where it is used), opaque in the middle and fading to nothing at its rim.
RgbaImage ballPicture() {
    const int size = 64;
    RgbaImage image = blank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre in units of the radius, measured at the middle of the pixel
            // so that the ball is symmetric.
            float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f) / (size / 2.f);
            // Opaque up to two thirds of the radius, then a linear fade: d = 5/6 gives 0.5. The
            // corners have d above 1, and the clamp keeps their negative alpha from reaching the
            // byte conversion.
            float alpha = std::clamp((1 - d) * 3, 0.f, 1.f);
            put(image, x, y, {255, 255, 255, uint8_t(alpha * 255)});
        }
    return image;
}

// Without a renderer, or when it creates no texture, the result is whatever the cache gives for
// the same name.
TexturePtr makeTexture(const RgbaImage& image, const char* name) {
    Renderer* renderer = TextureCache::get().renderer();
    TexturePtr texture = renderer ? renderer->createTexture(image, name) : nullptr;
    return texture ? texture : TextureCache::get().texture(name);
}

Sprite* spriteOf(const TexturePtr& texture, Vec2 position) {
    Sprite* sprite = Sprite::create();
    sprite->setTexture(texture);
    sprite->setPosition(position);
    return sprite;
}

// Clips its children to its own content rectangle.
class ClipStrip : public Node {
public:
    void visit(Renderer& renderer, const Affine& parentToWorld) override {
        // Leaving before pushClip keeps pushes and pops paired.
        if (!isVisible()) return;
        const Size& s = getContentSize();
        // The clip rectangle goes through the parent's and the node's own transform, while
        // Node::visit below receives the parent's transform alone, as this override did.
        renderer.pushClip((parentToWorld * nodeToParentTransform()).applyToRect({0, 0, s.width, s.height}));
        Node::visit(renderer, parentToWorld);
        renderer.popClip();
    }
};

void addStillRow(Scene* scene, const TexturePtr& card) {
    // Stripes behind the row, so the half transparent card shows what is under it.
    for (int i = 0; i < 12; ++i) {
        auto* stripe = LayerColor::create(i % 2 ? Color4B{240, 240, 240, 255} : Color4B{40, 40, 40, 255}, 88, 150);
        // Twelve stripes of 88 run without gaps from x = 40 to 1096, behind all six cards, whose
        // positions go from 110 to 985.
        stripe->setPosition(40 + i * 88.f, 400);
        scene->addChild(stripe);
    }
    Vec2 at{110, 475};
    const float gap = 175;
    scene->addChild(spriteOf(card, at));
    Sprite* rotated = spriteOf(card, {at.x + gap, at.y});
    rotated->setRotation(30);
    scene->addChild(rotated);
    Sprite* scaled = spriteOf(card, {at.x + 2 * gap, at.y});
    scaled->setScale(1.5f, 0.6f);
    scene->addChild(scaled);
    Sprite* flippedX = spriteOf(card, {at.x + 3 * gap, at.y});
    flippedX->setFlippedX(true);
    scene->addChild(flippedX);
    Sprite* flippedY = spriteOf(card, {at.x + 4 * gap, at.y});
    flippedY->setFlippedY(true);
    scene->addChild(flippedY);
    Sprite* tinted = spriteOf(card, {at.x + 5 * gap, at.y});
    tinted->setColor({80, 255, 120});
    tinted->setOpacity(128);
    scene->addChild(tinted);
}

void addNestedSpinner(Scene* scene, const TexturePtr& card, const TexturePtr& ball) {
    Node* hub = Node::create();
    hub->setPosition(220, 200);
    hub->runAction(RepeatForever::create(RotateBy::create(6, 360)));
    scene->addChild(hub);
    Sprite* arm = spriteOf(card, {110, 0});
    arm->setScale(0.8f, 0.5f);
    // The arm turns by -180 degrees a second inside a hub turning by 60, so on screen it turns by
    // -120.
    arm->runAction(RepeatForever::create(RotateBy::create(2, -360)));
    hub->addChild(arm);
    Sprite* moon = spriteOf(ball, {96, 32});
    // The arm's scale applies as well, so the moon ends up 0.4 by 0.25 of its picture and is drawn
    // as an ellipse.
    moon->setScale(0.5f);
    moon->setColor({255, 230, 120});
    arm->addChild(moon);
}

void addMovers(Scene* scene, const TexturePtr& card, const TexturePtr& ball) {
    Sprite* slider = spriteOf(card, {470, 300});
    auto there = EaseBackInOut::create(MoveBy::create(1.5, {160, 0}));
    auto back = EaseBackInOut::create(MoveBy::create(1.5, {-160, 0}));
    // The two moves cancel out, so the slider does not drift however often the sequence repeats.
    // The jumper below relies on the same.
    slider->runAction(RepeatForever::create(Sequence::create({there, back})));
    scene->addChild(slider);

    Sprite* jumper = spriteOf(ball, {470, 120});
    jumper->setColor({120, 200, 255});
    jumper->runAction(RepeatForever::create(
        Sequence::create({JumpBy::create(1.2, {140, 0}, 80, 2), JumpBy::create(1.2, {-140, 0}, 80, 2)})));
    scene->addChild(jumper);

    Sprite* fader = spriteOf(card, {560, 210});
    fader->setScale(0.6f);
    // The cycle ends at full opacity and white, so the next round starts without a visible jump.
    fader->runAction(
        RepeatForever::create(Sequence::create({FadeTo::create(1, 40), FadeTo::create(1, 255),
                                                TintTo::create(1, 255, 90, 255), TintTo::create(1, 255, 255, 255)})));
    scene->addChild(fader);

    // Additive balls: where they overlap the light adds up.
    for (int i = 0; i < 3; ++i) {
        // 2.094 radians is a third of a turn, which spaces the three centres evenly on a circle of
        // radius 26. They are about 45 apart and the balls about 90 wide, so all of them overlap.
        Sprite* glow = spriteOf(ball, {1020 + 26 * std::cos(i * 2.094f), 300 + 26 * std::sin(i * 2.094f)});
        glow->setColor(i == 0 ? Color3B{255, 60, 60} : i == 1 ? Color3B{60, 255, 60} : Color3B{60, 60, 255});
        glow->setBlendMode(BlendMode::Additive);
        glow->setScale(1.4f);
        scene->addChild(glow);
    }
}

void addClippedStrip(Scene* scene, const TexturePtr& card) {
    auto* frame = LayerColor::create({20, 20, 20, 255}, 380, 130);
    frame->setPosition(700, 60);
    scene->addChild(frame);
    auto* strip = Node::create<ClipStrip>();
    // ClipStrip clips to this size, so it must be set. It leaves a border of 10 of the frame
    // visible on every side.
    strip->setContentSize({360, 110});
    strip->setPosition(710, 70);
    scene->addChild(strip);
    Node* row = Node::create();
    for (int i = 0; i < 8; ++i) row->addChild(spriteOf(card, {60 + i * 110.f, 55}));
    // 440 is four card spacings of 110, so the strip shows the same picture at both ends of the
    // move, and eight cards are enough to keep it filled.
    row->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(3, {-440, 0}), MoveBy::create(3, {440, 0})})));
    strip->addChild(row);
}

// The moving parts that come from files of the asset pack: a particle emitter, a walking
// skeleton, and balls falling onto a floor under engine physics.
void addParticle(Scene* scene) {
    ParticleSystem* smoke = ParticleSystem::create("PM_Smoke_Pizza.plist"); // endless
    smoke->setPosition(200, 250);
    scene->addChild(smoke, 5);
    ParticleSystem* sparkle = ParticleSystem::create("PlayParticle.plist");
    sparkle->setPosition(640, 330);
    // A burst every two seconds, the way the game restarts its sparkles.
    sparkle->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(2), CallFunc::create([sparkle] { sparkle->resetSystem(); })})));
    scene->addChild(sparkle, 5);
}

void addSkeleton(Scene* scene) {
    SkeletonNode* walker = SkeletonNode::create("Side_Mom", 0.1f);
    walker->setPosition(330, 70);
    walker->setAnimation(0, "Walking", true);
    scene->addChild(walker, 5);
}

void addFallingBodies(Scene* scene, const TexturePtr& ball) {
    LayerColor* floor = LayerColor::create({200, 200, 220, 255}, 420, 12);
    floor->setPosition(660, 200);
    // The offset (210, 6) is half the floor's size and moves the box from the layer's corner to
    // its middle. Not being dynamic, the floor stays put under gravity.
    PhysicsBody::attach(*floor, PhysicsBody::box({420, 12}, {}, {210, 6}))->setDynamic(false);
    scene->addChild(floor, 4);
    for (int i = 0; i < 6; ++i) {
        Sprite* drop = Sprite::create();
        drop->setTexture(ball);
        drop->setScale(0.5f);
        // Each ball starts 50 higher than the one before, so they land one after another. Their x
        // runs from 720 to 995, within the floor's 660 to 1080.
        drop->setPosition(720 + 55 * i, 330 + 50 * i);
        // A quarter of the 64 pixel width is 16, the radius of the ball as drawn at scale 0.5;
        // change the two together.
        PhysicsBody::attach(*drop, PhysicsBody::circle(ball->width() * 0.25f, {1, 0.5f, 0.4f}));
        scene->addChild(drop, 4);
    }
}

} // namespace

Scene* createDemoScene() {
    Scene* scene = Scene::create();
    // Gravity pulls towards smaller y. The scene takes over the world through the unique_ptr.
    scene->setWorld(std::make_unique<PhysicsWorld>(Vec2{0, -400}));
    // Added before everything else, so that it lies behind the other groups.
    scene->addChild(LayerColor::create({30, 40, 70, 255}));
    TexturePtr card = makeTexture(cardPicture(), "demo card");
    TexturePtr ball = makeTexture(ballPicture(), "demo ball");
    addStillRow(scene, card);
    addNestedSpinner(scene, card, ball);
    addMovers(scene, card, ball);
    addClippedStrip(scene, card);
    addParticle(scene);
    addSkeleton(scene);
    addFallingBodies(scene, ball);
    return scene;
}

} // namespace tb
