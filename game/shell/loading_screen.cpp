/*
 * Builds the loading picture and runs it for a fixed time: the bar shows elapsed seconds, not work
 * done. The marker, the bar and the hand-over timer all start in init with kHandOverDelay, so they
 * finish together. Hand_Over then reads the ad delays and replaces the scene with the title.
 */
#include "game/shell/loading_screen.h"

#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/scene/director.h"
#include "engine/ui/progress_actions.h"
#include "game/bridge/ad_timing.h"
#include "game/bridge/bridge_class.h"
#include "game/core/effects.h"
#include "game/core/screen_metrics.h"
#include "game/shell/main_screen.h"

using namespace tb;

Scene* Loading_Screen::createScene() {
    Scene* scene = Scene::create();
    auto* layer = Node::create<Loading_Screen>();
    layer->init();
    scene->addChild(layer);
    return scene;
}

bool Loading_Screen::init() {
    Audio::get().stopAllEffects();
    BridgeClass::Hide_Icon_Ad();

    const float gapH = Max_Gap_HEIGHT;
    Load_Layer = Layer::create();
    addChild(Load_Layer);

    Load_Bg = Sprite::create("LD_BG.png");
    Load_Bg->setPosition(568, 320);
    Load_Layer->addChild(Load_Bg);

    Load_Basket = Sprite::create("LD_Basket_Anim_1.png");
    // The basket and the bar take the same share of the height gap, which keeps them 150 apart:
    // with a gap of 50 they stand at 400 and 250.
    Load_Basket->setPosition(568, 370 + 0.6f * gapH);
    Load_Basket->setScale(0.8f);
    Load_Layer->addChild(Load_Basket);

    Load_Bar_Back = Sprite::create("LD_Progress_Back.png");
    Load_Bar_Back->setPosition(568, 220 + 0.6f * gapH);
    Load_Bar_Back->setScale(0.8f);
    Load_Layer->addChild(Load_Bar_Back);
    const Size back = Load_Bar_Back->getContentSize();

    Sprite* barPicture = Sprite::create("LD_Progress_Up.png");
    const Size bar = barPicture->getContentSize();
    Load_Bar = ProgressTimer::create(barPicture);
    // Change across only: the bar grows in width and keeps its full height.
    Load_Bar->setBarChangeRate({1, 0});
    Load_Bar->setMidpoint({0, 1}); // fills from the left
    Load_Bar->setPercentage(0);
    // Children of the bar's back use its lower-left corner as origin, so half the bar's own size
    // lines the two corners up.
    Load_Bar->setPosition(bar.width / 2, bar.height / 2);
    Load_Bar_Back->addChild(Load_Bar);

    Load_Marker = Sprite::create("LD_Progress_Image.png");
    Load_Marker->setPosition(0, back.height / 2);
    Load_Bar_Back->addChild(Load_Marker);

    Load_Text = Sprite::create();
    Load_Text->setPosition(bar.width / 2, bar.height / 2 - 130);
    Load_Bar_Back->addChild(Load_Text);

    Frame_Animation_WO_SOUND(Load_Basket, 0, 1, 10, "LD_Basket_Anim_", 4, 0.15f);
    // Both run evenly over the same time: after 3 s the marker is halfway along the back and the
    // bar at 50 percent.
    Load_Marker->runAction(MoveTo::create(kHandOverDelay, {back.width, back.height / 2}));
    Load_Bar->runAction(ProgressFromTo::create(kHandOverDelay, 0, 100));
    Frame_Animation_WO_SOUND(Load_Text, 0, 1, 4, "LD_Loading_", 7, 0.2f);

    scheduleOnce([this](float) { Hand_Over(); }, kHandOverDelay, "Hand_Over");
    setScale(Max_ScaleX, Max_ScaleY);
    return true;
}

void Loading_Screen::Hand_Over() {
    // Read before the title is built, because the title's panel starts advancing the ad timers
    // once its scene runs.
    readAdDelays();
    Director::get().replaceScene(MainScreen::createScene(), 1.0f);
}
