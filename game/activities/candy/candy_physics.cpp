// The candy machine's own Box2D world: the floor, the twenty glasses on the belt and the balls.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "game/activities/candy/candy_collect_view.h"
#include "game/activities/candy/candy_fallback_bodies.h"
#include "game/core/scene_helpers.h"
#include "game/core/screen_metrics.h"
#include "game/physics/gb2_shape_cache.h"

using namespace tb;

namespace {

const char* const kBodyFile = "CM_Body_Create.plist";
const char* const kGlassShape = "CM_Glass_Hide";
const char* const kBallShape = "CM_Candy_Body";
constexpr float kDegreesPerRadian = 57.29578f;
// Bounds the work of a frame whatever a ball's speed.
constexpr int kMostWorldSteps = 8;

b2Vec2 toWorld(Vec2 point) {
    return {point.x / Candy_Collect_View::kPointsPerMetre, point.y / Candy_Collect_View::kPointsPerMetre};
}

Sprite* spriteOf(b2Body* body) { return reinterpret_cast<Sprite*>(body->GetUserData().pointer); }

} // namespace

void Candy_Collect_View::Generate_Boundry() {
    Shape_Cache = GB2ShapeCache::sharedGB2ShapeCache();
    if (!Shape_Cache->addShapesWithFile(kBodyFile))
        Shape_Cache->addFallbackShapes(candy_bodies::kFallback, candy_bodies::kFallbackName);
    Candy_World = std::make_unique<b2World>(b2Vec2(0, -150));
    // Box2D's continuous collision cost tens of milliseconds a step once a few hundred balls
    // roll on the floor and lie in the glasses; Step_World keeps every ball from passing
    // through anything without it.
    Candy_World->SetContinuousPhysics(false);

    b2BodyDef floorDef;
    Floor_Body = Candy_World->CreateBody(&floorDef);
    // The corners' x in points taken as metres, as the machine was laid out: the floor reaches
    // far off to the right and falls very gently from 3 m (96 points) at the left edge.
    const Director& director = Director::get();
    const float left = director.getVisibleOrigin().x;
    const float right = left + director.getVisibleSize().width;
    const float gap = Max_Gap_WIDTH / kPointsPerMetre;
    b2EdgeShape edge;
    edge.SetTwoSided({left - gap, 3}, {right + gap, -4});
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.density = 0;
    Floor_Body->CreateFixture(&fixture);
}

void Candy_Collect_View::Generate_Glass() {
    const Vec2 anchor = Shape_Cache->anchorPointForShape(kGlassShape);
    for (int i = 1; i <= kGlasses; ++i) {
        const int colour = int(Random::get().arc4random() % kColours) + 1;
        Glass_Colour[i] = colour;
        const Vec2 start{Max_Gap_WIDTH + 500 - kGlassSpacing * float(i - 1), 180};

        Glass_Back[i] = Sprite::create("CM_Glass_Back.png");
        Glass_Back[i]->setPosition(start);
        Glass_Layer->addChild(Glass_Back[i], 1);

        Glass_Up[i] = Sprite::create(numbered("CM_Glass_Up_%d.png", colour));
        Glass_Up[i]->setPosition(start);
        Glass_Layer->addChild(Glass_Up[i], 3);

        Sprite* hide = Sprite::create("CM_Glass_Hide.png");
        hide->setName(kGlassShape);
        hide->setColor(kNotJudged);
        hide->setOpacity(0);
        hide->setPosition(start);
        hide->setAnchorPoint(anchor);
        Glass_Layer->addChild(hide, 3);
        Glass_Hide[i] = hide;

        // The catch area sits just inside the glass; its name says which candy it takes.
        const Size size = hide->getContentSize();
        Sprite* dummy = Sprite::create("CM_Glass_Dummy.png");
        dummy->setName(numbered("CM_Candy_Use_%d.png", colour));
        dummy->setColor(kNotJudged);
        dummy->setOpacity(0);
        dummy->setPosition(size.width / 2, size.height / 2 - 5);
        hide->addChild(dummy, -1);
        Glass_Dummy[i] = dummy;

        b2BodyDef& def = Glass_Def[i];
        def.type = b2_staticBody;
        def.position = toWorld(hide->getPosition());
        def.angle = 0;
        def.allowSleep = true;
        def.awake = true;
        def.enabled = true;
        def.gravityScale = 1;
        def.userData.pointer = reinterpret_cast<uintptr_t>(hide);
        Glass_Body[i] = Candy_World->CreateBody(&def);
        Glass_Body[i]->SetFixedRotation(true);
        Glass_Body[i]->SetAngularDamping(5.0f);
        Shape_Cache->addFixturesToBody(Glass_Body[i], kGlassShape);
    }
}

void Candy_Collect_View::Generate_Ball(int colour) {
    ++Ball_Count;
    Sprite* ball = Sprite::create("CM_Candy_Body.png");
    ball->setColor(kNotJudged);
    ball->setName(kBallShape);
    ball->setPosition(Ball_Start);
    ball->setOpacity(0);
    ball->setTag(Ball_Count);
    Glass_Layer->addChild(ball, 2);

    const Size size = ball->getContentSize();
    const std::string picture = numbered("CM_Candy_Use_%d.png", colour);
    Sprite* candy = Sprite::create(picture);
    candy->setName(picture);
    candy->setTag(1);
    candy->setPosition(size.width / 2, size.height / 2);
    ball->addChild(candy);
    Live_Balls.push_back(ball);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toWorld(ball->getPosition());
    def.angle = 0;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1;
    def.fixedRotation = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(ball);
    b2Body* body = Candy_World->CreateBody(&def);
    Shape_Cache->addFixturesToBody(body, kBallShape);
    ball->setAnchorPoint(Shape_Cache->anchorPointForShape(kBallShape));

    // The ball spins out of the chute for a second, then rolls more calmly; it is gone after 18 s.
    ball->runAction(Sequence::create({
        Repeat::create(RotateBy::create(0.2, 360), 5),
        CallFunc::create([body] { body->SetAngularDamping(1.0f); }),
        DelayTime::create(kBallLife - 1),
        CallFunc::create([this, body, ball] {
            Candy_World->DestroyBody(body);
            Forget_Ball(ball);
        }),
        RemoveSelf::create(),
    }));
}

void Candy_Collect_View::Forget_Ball(Sprite* ball) {
    // Balls all live equally long, so the one going is nearly always the oldest.
    for (auto it = Live_Balls.begin(); it != Live_Balls.end(); ++it)
        if (*it == ball) {
            Live_Balls.erase(it);
            return;
        }
}

void Candy_Collect_View::Glass_Body_Move() {
    if (Remaining_Candy < 1) return;
    // A glass going off the right end comes back in just off the left edge, one belt length
    // further back, so the twenty glasses keep their spacing at every screen width.
    const float backIn = -100 - Max_Gap_WIDTH;
    for (int i = 1; i <= kGlasses; ++i) {
        Sprite* front = Glass_Up[i];
        if (front->getPositionX() >= backIn + kBeltLength) front->setPositionX(front->getPositionX() - kBeltLength);
        front->setPositionX(front->getPositionX() + kGlassStep);
        Glass_Back[i]->setPositionX(front->getPositionX());
        Glass_Hide[i]->setPositionX(front->getPositionX());
        Glass_Body[i]->SetTransform(toWorld(Glass_Hide[i]->getPosition()), 0);
    }
}

void Candy_Collect_View::Step_World(float dt) {
    // No ball may move as far as its radius in one step: a ball that comes to touch the floor
    // (a line) or a glass wall (thinner than a ball) then still has its centre on its own side
    // and is pushed back out that way, never through. With a quarter to spare, balls falling at
    // up to about 52 m/s make a busy frame two steps.
    int steps = 1;
    for (b2Body* body = Candy_World->GetBodyList(); body; body = body->GetNext()) {
        const b2Fixture* fixture = body->GetFixtureList();
        if (body->GetType() != b2_dynamicBody || !fixture) continue;
        const float longest = fixture->GetShape()->m_radius * 0.75f;
        steps = std::max(steps, int(std::ceil(body->GetLinearVelocity().Length() * dt / longest)));
    }
    steps = std::min(steps, kMostWorldSteps);
    // One iteration each way, as the machine was tuned: soft, lively stacks in the glasses.
    for (int i = 0; i < steps; ++i) Candy_World->Step(dt / float(steps), 1, 1);
}

void Candy_Collect_View::Sync_Sprites() {
    for (b2Body* body = Candy_World->GetBodyList(); body; body = body->GetNext()) {
        Sprite* sprite = spriteOf(body);
        if (!sprite) continue;
        const b2Vec2 at = body->GetPosition();
        sprite->setPosition(at.x * kPointsPerMetre, at.y * kPointsPerMetre);
        sprite->setRotation(body->GetAngle() * -kDegreesPerRadian);
    }
}

b2Body* Candy_Collect_View::Body_Of(const Node* sprite) const {
    for (b2Body* body = Candy_World->GetBodyList(); body; body = body->GetNext())
        if (spriteOf(body) == sprite) return body;
    return nullptr;
}
