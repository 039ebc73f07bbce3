#pragma once
// Shared drawing vocabulary of the pack: shop colours, icons and the small goods (burger,
// pizza, vegetables, toys, garments...) that appear on several pictures, so a shop's sign,
// its bag and its list row show the same thing in the same colour.
#include "tools/assetgen/src/canvas.h"

#include <string>

namespace tb::assetgen {

Rgba shopColor(int shop);       // 0 entrance, 1..6, 8 checkout
std::string shopName(int shop); // short words a grown-up reads: CANDY, TOYS, ...
Rgba candyColor(int n);         // 1..6 red orange yellow green blue purple; 0 grey
Rgba garmentColor(int n);       // 1..10, every one with a red component (pixel test)

// Full-screen pictures are 1400x860 centred on the design centre (568, 320); this moves the
// origin so a painter can draw at design coordinates.
inline void designSpace(Canvas& c) { c.translate((c.width() - 1136) / 2.0, (c.height() - 640) / 2.0); }

extern const Rgba kInk; // dark outline and text colour
extern const Rgba kWhite;
extern const Rgba kSkin;

// Simple pictograms, centred on (cx, cy), roughly `size` across.
void icon(Canvas& c, const std::string& name, double cx, double cy, double size, Rgba color);
void shopIcon(Canvas& c, int shop, double cx, double cy, double size);

void drawBurger(Canvas& c, double cx, double cy, double w);
void drawPizza(Canvas& c, double cx, double cy, double r, bool baked, bool toppings);
void drawCandyBall(Canvas& c, double cx, double cy, double r, Rgba color);
void drawVegetable(Canvas& c, int kind, double cx, double baseY, double size, bool dirty);
void drawToy(Canvas& c, int kind, double cx, double cy, double size);
void drawFood(Canvas& c, int kind, double cx, double cy, double size); // packing foods 1..7
void drawBag(Canvas& c, double cx, double y0, double w, double h, Rgba color, int shop);

// Garments of the dress-up, drawn into a w x h box centred on (cx, cy). kind is one of
// top, bottom, cap, goggles, shoes (a pair), shoe (one), necklace, sleeve.
void drawGarment(Canvas& c, const std::string& kind, int n, double cx, double cy, double w, double h);

} // namespace tb::assetgen
