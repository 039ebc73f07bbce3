// The three shelf rows: their shuffled kinds, their layout and their endless glide.

#include <numeric>
#include <utility>

#include "engine/base/random.h"
#include "game/activities/vegetables/food_collect_view.h"

using namespace tb;

namespace {
// Where position 0 of each row starts, and the height of each shelf board.
constexpr float kRowStartX[Food_Collect_View::kRows + 1] = {0, -250, 170, -400};
constexpr float kRowY(int row) { return 585.0f - 155.0f * float(row); }
// A row leaves the screen past these and re-enters at its other end.
constexpr float kLeftExit = -200;
constexpr float kRightExit = 1300;

// Every fourth vegetable starts dirty.
bool startsDirty(int position) { return (position + 1) % 4 == 0; }

void shuffle(int* values, int count) {
    std::iota(values, values + count, 1);
    for (int i = 0; i < count; ++i) std::swap(values[i], values[Random::get().uniformInt(1, count) - 1]);
}
} // namespace

void Food_Collect_View::Random_Number() {
    for (int row = 1; row <= kRows; ++row) shuffle(Row_Kind[row], kRowLength);
}

void Food_Collect_View::Popup_random() { shuffle(Popup_Order + 1, kRowLength); }

void Food_Collect_View::Vegetable_Image_Change(Sprite* vegetable, int kind) {
    const int draw = int(Random::get().arc4random() & 15) + 1;
    const std::string picture = draw == kind ? Dirty_Picture(kind) : Clean_Picture(kind);
    vegetable->setTexture(picture);
    vegetable->setName(picture);
}

void Food_Collect_View::Build_Shelves() {
    Random_Number();
    Popup_random();
    for (int row = 1; row <= kRows; ++row) {
        Shelf_Layer[row] = Layer::create();
        addChild(Shelf_Layer[row], 0);
        for (int j = 0; j < kRowLength; ++j) {
            const int kind = Row_Kind[row][j];
            const std::string picture = startsDirty(j) ? Dirty_Picture(kind) : Clean_Picture(kind);
            Sprite* vegetable = Sprite::create(picture);
            vegetable->setName(picture);
            vegetable->setAnchorPoint({0.5f, 0});
            vegetable->setScale(0.5f);
            vegetable->setPosition(kRowStartX[row] + float(Veg_Spacing * j), kRowY(row));
            Shelf_Layer[row]->addChild(vegetable, 0);
            Veg_Sprite[row][j] = vegetable;
        }
    }
}

// Fixed units per frame, as the rows were tuned for 60 frames a second.
void Food_Collect_View::update(float) {
    for (int row = 1; row <= kRows; ++row) Move_Row(row);
}

void Food_Collect_View::Move_Row(int row) {
    const float speed = float(Row_Speed[row]);
    const float spacing = float(Veg_Spacing);
    Sprite* const* sprites = Veg_Sprite[row];
    const int last = kRowLength - 1;
    for (int j = 0; j <= last; ++j) {
        Sprite* vegetable = sprites[j];
        float x = vegetable->getPositionX();
        if (row == 2) {
            // The middle row runs left; a vegetable past the left edge re-enters just right of the one
            // before it in the ring.
            if (x <= kLeftExit) {
                Vegetable_Image_Change(vegetable, Row_Kind[row][j]);
                vegetable->setVisible(true);
                x = sprites[j > 0 ? j - 1 : last]->getPositionX() + spacing + speed;
            }
            x -= speed;
        } else {
            // The outer rows run right; past the right edge a vegetable re-enters just left of the
            // one after it.
            if (x >= kRightExit) {
                Vegetable_Image_Change(vegetable, Row_Kind[row][j]);
                vegetable->setVisible(true);
                x = sprites[j < last ? j + 1 : 0]->getPositionX() - spacing - speed;
            }
            x += speed;
        }
        vegetable->setPositionX(x);
    }
}
