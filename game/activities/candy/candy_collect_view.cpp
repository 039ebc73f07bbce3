/*
 * Runs a sorting game on a Box2D world: a tap on a colour button drops a ball, and each frame
 * moves the glasses, steps the world and then judges the balls against the glasses' catch
 * rectangles. A ball is judged once, and a match takes one off Remaining_Candy. That counter
 * drives the rest: below 1 it blocks taps, and on reaching 0 it stops the belt and schedules
 * View_Done two seconds later.
 */
#include "game/activities/candy/candy_collect_view.h"

#include <cstdio>

#include <box2d/b2_world.h>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/trip_state.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"

using namespace tb;

Setting_Panel* CCV_STN = nullptr;
Hand_Indication* CCV_Hand = nullptr;

namespace {

Frame_Setup candySetup() {
    Frame_Setup setup;
    setup.Panel_Global = &CCV_STN;
    setup.Hand_Global = &CCV_Hand;
    setup.Direction = 1;
    setup.Enter_Effect_Delay = 0.5f;
    return setup;
}

} // namespace

const Vec2 Candy_Collect_View::Button_Position[kColours + 1] = {{},         {885, 476}, {979, 475}, {1073, 476},
                                                                {885, 373}, {979, 373}, {1073, 373}};

Candy_Collect_View::Candy_Collect_View() : Activity_Frame(candySetup()) {}

// The world goes before the sprites its bodies point at; nothing of it reads them on the way.
Candy_Collect_View::~Candy_Collect_View() = default;

bool Candy_Collect_View::Build_Content() {
    Bg_Sprite = createSprite(this, "CM_BG.png", {568, 320}, 1, 1, 0);

    Track_Sprite = createSprite(this, "CM_Track_1.png", {568, 320}, 1, 1, 0);
    Track_Sprite->setFlippedX(true);
    Frame_Animation_WO_SOUND(Track_Sprite, 1.0f, 1, 2, "CM_Track_", Node::kRepeatForever, 0.25f);

    // Siblings at z-order 0 draw in the order they are added, so this layer has to come after the
    // track and before the machine parts to lie between them.
    Glass_Layer = Layer::create();
    addChild(Glass_Layer, 0);

    Machine_Bottom = createSprite(this, "CM_Machine_Bottom.png", {560, 561}, 1, 1, 0);
    // With the anchor at the top middle, (560, 561) is where the sprite's upper edge hangs. The
    // ball picture is its child and so shares the bounce in Press_Button; Machine_Top is a sibling
    // and stays still.
    Machine_Bottom->setAnchorPoint({0.5f, 1});
    const Size bottom = Machine_Bottom->getContentSize();
    Machine_Ball = createSprite(Machine_Bottom, "CM_Machine_Ball.png", {bottom.width / 2, bottom.height / 2}, 1, 1, -1);
    Machine_Top = createSprite(this, "CM_Machine_Top.png", {571, 606}, 1, 1, 0);

    Count_Label = Label::createWithTTF(std::to_string(Remaining_Candy), "Cartoon Fun.ttf", 45);
    Count_Label->setColor({0, 255, 0});
    Count_Label->setPosition(209, 426);
    addChild(Count_Label, 0);

    for (int c = 1; c <= kColours; ++c)
        Candy_Button[c] =
            createSprite(this, numbered("CM_Candy_Button_%d.png", c), Button_Position[c], Item_Scale, Item_Scale, 0);

    Generate_Boundry();
    Generate_Glass();

    Build_End_Look(1, 1, "CC_SHOP_Item_1_1.png");

    // Comes after the glasses are made, since each update reads every Glass_Dummy.
    scheduleUpdate();
    return true;
}

// ------------------------------------------------------------------ taps

void Candy_Collect_View::Enter_Effect() {
    const Vec2 button = Candy_Button[1]->getPosition();
    Hand()->TapEffect({button.x - 47, button.y - 32}, 0, 0.6f, Node::kRepeatForever, 45);
    play("CCV_View_Start_Vocal.mp3");
}

void Candy_Collect_View::Touch_Began_Action() {
    // Balls in flight are not subtracted, so more can be dropped than the counter still asks for.
    if (Remaining_Candy < 1) return;
    for (int c = 1; c <= kColours; ++c) {
        if (!Candy_Button[c]->getBoundingBox().containsPoint(Touch_Point)) continue;
        Press_Button(c);
        // Every tap on a button drops a ball, pressed-in or not: taps are the only limit.
        Generate_Ball(c);
        return;
    }
}

void Candy_Collect_View::Press_Button(int colour) {
    Sprite* button = Candy_Button[colour];
    // A press lasts 0.1 seconds. A tap during it starts no second one, whose texture the first
    // one's closing callback would reset too early.
    if (idle(button)) {
        Tap_Sound();
        button->runAction(Sequence::create({
            CallFunc::create([button, colour] { button->setTexture(numbered("CM_Candy_Button_Tap_%d.png", colour)); }),
            DelayTime::create(0.1),
            CallFunc::create([button, colour] { button->setTexture(numbered("CM_Candy_Button_%d.png", colour)); }),
        }));
    }
    if (idle(Machine_Bottom))
        Machine_Bottom->runAction(Sequence::create({MoveBy::create(0.1, {0, 10}), MoveBy::create(0.1, {0, -10})}));
}

// ------------------------------------------------------------------ every frame

void Candy_Collect_View::update(float dt) {
    Glass_Body_Move();
    Step_World(dt);
    Sync_Sprites();
    Judge_Balls();
}

void Candy_Collect_View::Judge_Balls() {
    Rect catches[kGlasses + 1];
    for (int i = 1; i <= kGlasses; ++i) catches[i] = Catch_Rect(i);
    // Newest first, as the balls were always judged.
    for (auto it = Live_Balls.rbegin(); it != Live_Balls.rend(); ++it) {
        Sprite* ball = *it;
        // The sprite's colour doubles as the judged flag, so tinting a ball for looks would take
        // it out of the judging.
        if (ball->getColor() != kNotJudged) continue;
        const Rect box = ball->getBoundingBox();
        for (int i = 1; i <= kGlasses; ++i) {
            if (!box.intersectsRect(catches[i])) continue;
            // The first glass a ball reaches decides; bouncing on into another changes nothing.
            const Node* candy = ball->getChildByTag(1);
            // Tag 1 marks the candy child whose name is matched. A ball with another name, or
            // without that child, is still marked as judged but does not count.
            if (candy && candy->getName() == Glass_Dummy[i]->getName()) Count_Ball();
            ball->setColor(kJudged);
            break;
        }
    }
}

// Takes the dummy's position as its centre and uses its unscaled content size: centre (300, 100)
// with size 40 x 20 gives the rectangle from (280, 90) to (320, 110).
Rect Candy_Collect_View::Catch_Rect(int glass) const {
    const Sprite* dummy = Glass_Dummy[glass];
    const Vec2 centre = convertToNodeSpace(dummy->getParent()->convertToWorldSpace(dummy->getPosition()));
    const Size size = dummy->getContentSize();
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

void Candy_Collect_View::Count_Ball() {
    // Taken before the subtraction. From 1 the label changes to 0 and the end begins; the next
    // match goes from 0 to -1, leaves the label at 0 and returns below.
    const bool wasLeft = Remaining_Candy > 0;
    --Remaining_Candy;
    if (wasLeft) {
        Count_Label->setString(std::to_string(Remaining_Candy));
        Count_Label->runAction(Sequence::create({ScaleTo::create(0.12, 1.1f), ScaleTo::create(0.12, 1.0f)}));
    }
    // Only balls landing after the counter ran out find the label at rest.
    if (idle(Count_Label)) {
        play("Sparkle_4.mp3");
        Scale_In_out(Count_Label, 0, 1);
    }
    // The belt stops once, at the ball that empties the counter; balls still landing later
    // must not start the end again.
    if (Remaining_Candy != 0) return;
    Track_Sprite->stopAllActions();
    for (int i = 1; i <= kGlasses; ++i)
        for (Sprite* part : {Glass_Back[i], Glass_Up[i], Glass_Hide[i], Glass_Dummy[i]}) part->stopAllActions();
    scheduleOnce([this](float) { View_Done(); }, 2.0f, "Candy_View_Done");
}

// ------------------------------------------------------------------ the end

void Candy_Collect_View::View_Done() {
    // Judging goes on with the falling balls. The counter is already 0 or less, so later matches
    // only take it further down and cannot bring it to 0 again.
    Activity_Frame::View_Done();
    // Balls still in the air keep falling behind the presented bag until the scene leaves.
    scheduleUpdate();
}

void Candy_Collect_View::View_Done_Effects() { play("CCV_View_End_Vocal.mp3"); }
