#pragma once
// The view numbers: which scene is in front (Selected_Level), the hub's shop-button tags and the
// indices of Done_View. The six shops come first; the checkout is a view but no shop.

namespace views {
inline constexpr int kTitle = -1;
// The hub, and the truck's two activities, which belong to no shop.
inline constexpr int kHub = 0;
inline constexpr int kCandy = 1;
inline constexpr int kToyMachine = 2;
inline constexpr int kVegetables = 3;
inline constexpr int kBurger = 4;
inline constexpr int kPizza = 5;
inline constexpr int kDressup = 6;
inline constexpr int kCheckout = 8;

inline constexpr int kFirstShop = kCandy;
inline constexpr int kLastShop = kDressup;
inline constexpr int kLast = kCheckout;

// A shop: its end marks it done and brings a bag into the trolley.
constexpr bool isShop(int view) { return view >= kFirstShop && view <= kLastShop; }
} // namespace views
