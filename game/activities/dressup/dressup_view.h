#pragma once
// The clothes shop: a baby stands in a changing room on the right, and a wardrobe on the left
// holds ten thumbs in each of six categories. A tap on a thumb puts that garment on the baby:
// caps, goggles, necklaces and shoes fly onto the body, tops and bottoms are changed behind a
// curtain. Every change is praised; once anything is on, the done button appears, and its tap
// presents the shopping bag and goes back to the street. No choice is wrong.

#include <string>

#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/shell/activity_frame.h"

class PixelCollision;

// The pixel hit test the tops and bottoms are tapped through; set by every dress-up build.
extern PixelCollision* Pixel_Detect;

// The overlay panel and the tutorial hand of the dress-up built most recently; never cleared, so
// not to be used once its scene is gone.
extern Setting_Panel* Dressup_STN;
extern Hand_Indication* Dressup_Hand;

class Dressup_View : public Activity_Frame {
public:
    // Categories as the wardrobe numbers them (Dress_Category, Chosen_Item, Wear_Point).
    enum Category { Bottom = 1, Cap = 2, Goggles = 3, Necklace = 4, Shoes = 5, Top = 6 };
    static constexpr int kCategories = 6;
    static constexpr int kItems = 10;

    Dressup_View();
    static tb::Scene* createScene() { return Activity_Frame::createScene<Dressup_View>(); }

    // Where each category is worn: 1..6 by category, 7 the second shoe.
    static const tb::Vec2 Wear_Point[8];
    // Where the second goggles sparkle goes.
    static constexpr tb::Vec2 Second_Goggles_Point{983, 460};
    // Thumb n of category k on the wardrobe.
    static const tb::Vec2 Thumb_Position[kCategories + 1][kItems + 1];
    // The categories of one wardrobe row, in the order they are laid out and searched.
    static const Category Shelf_Order[kCategories];

    // The slot prefix of a category ("Bottom_", "Cap_", "Specs_", ...).
    static std::string Slot_Prefix(int category);
    // Tops 8 and 9 have no sleeves.
    static bool Has_Sleeves(int top) { return top != 8 && top != 9; }

    void Hide_All_Slot();
    void All_Tool_Position();
    void Common_Apply_Method(int category, int item, const std::string& prefix, tb::Sprite* thumb);
    // Shows the chosen garment of Dress_Category and hides the rest of that category.
    void Hide_Tool_Slot(const std::string& prefix);
    void Close_Curtaion_Action();
    void Open_Curtaion_Action();
    // The praise of the category applied last.
    void Tool_Done_Particle();
    using Activity_Frame::Tool_Done_Particle;
    void Done_Enable();
    void Enter_Effect() override;
    // No tools to sequence here: the tap hint of the entry stays until the child acts.
    void Tool_Entry_Exit() override {}

    tb::Sprite* Thumb_Of(int category, int item) const;

    tb::Sprite* Bg_Sprite = nullptr;
    tb::Sprite* Done_Button = nullptr;
    tb::Sprite* Window_Up = nullptr;
    tb::SkeletonNode* Baby_Skeleton = nullptr;
    tb::Sprite* Curtain = nullptr;
    tb::Sprite* Cupboard = nullptr;
    tb::Sprite* Table_1 = nullptr;
    tb::Sprite* Table_2 = nullptr;
    tb::Sprite* Cap_Stand = nullptr;
    tb::Sprite* Cap_Thumb[kItems + 1] = {};
    tb::Sprite* Goggles_Thumb[kItems + 1] = {};
    tb::Sprite* Shoes_Thumb[kItems + 1] = {};
    tb::Sprite* Top_Thumb[kItems + 1] = {};
    tb::Sprite* Bottom_Thumb[kItems + 1] = {};
    tb::Sprite* Necklace_Thumb[kItems + 1] = {};

    int Dress_Category = 0;
    int Chosen_Item[kCategories + 1] = {};
    unsigned Meow_Id = 0;

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;

private:
    void Build_Room();
    void Build_Baby();
    void Build_Thumbs();
    bool Thumb_Hit(int category, tb::Sprite* thumb) const;
    void Fly_To_Baby(int category, int item, const tb::Sprite* thumb, tb::Vec2 to);
    void Apply_Garment(int category, int item, const std::string& prefix);
    // Shows (alpha 1) or hides (0) one garment with all its slots; false when a slot is missing.
    bool Wear(const std::string& prefix, int category, int item, float alpha);
    void Done_Button_Action();
};
