#pragma once
// The claw machine's bodies for when Shapes.plist cannot be used, in its layout (points from the
// sprite's anchor): the pit as the placeholder pack has it on the full-screen background, the
// claw's grip box, and every toy a ball of 48 points, so toys still land in the pit, the claw
// still catches them and the machine still ends.

#include <string>
#include <vector>

namespace toy_bodies {

inline constexpr const char* kFallbackName = "the claw machine's built-in bodies";

// The ground's origin is the design point (568, 320): pit floor top at y 195 from x 170 to 700,
// walls at both sides, the divider at x 700..712 up to y 380, the chute floor at y 60.
inline constexpr const char* kGroundAndClaw = R"(
  <key>ground</key><dict>
    <key>is_dynamic</key><false/><key>affected_by_gravity</key><false/><key>allows_rotation</key><false/>
    <key>fixtures</key><array><dict>
      <key>restitution</key><real>0.1</real><key>friction</key><real>0.8</real>
      <key>category_mask</key><integer>1</integer><key>collision_mask</key><integer>1</integer>
      <key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>
        <array><string>{-398,-170}</string><string>{132,-170}</string><string>{132,-125}</string><string>{-398,-125}</string></array>
        <array><string>{-418,-170}</string><string>{-396,-170}</string><string>{-396,440}</string><string>{-418,440}</string></array>
        <array><string>{132,-170}</string><string>{144,-170}</string><string>{144,60}</string><string>{132,60}</string></array>
        <array><string>{144,-280}</string><string>{294,-280}</string><string>{294,-260}</string><string>{144,-260}</string></array>
        <array><string>{294,-280}</string><string>{316,-280}</string><string>{316,440}</string><string>{294,440}</string></array>
      </array>
    </dict></array>
  </dict>
  <key>other</key><dict>
    <key>is_dynamic</key><false/><key>affected_by_gravity</key><false/><key>allows_rotation</key><false/>
    <key>fixtures</key><array><dict>
      <key>category_mask</key><integer>2</integer><key>collision_mask</key><integer>0</integer>
      <key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>
        <array><string>{-60,-195}</string><string>{60,-195}</string><string>{60,-60}</string><string>{-60,-60}</string></array>
      </array>
    </dict></array>
  </dict>)";

inline constexpr const char* kToy = R"(<dict>
    <key>angular_damping</key><real>0.5</real>
    <key>fixtures</key><array><dict>
      <key>restitution</key><real>0.1</real><key>friction</key><real>0.6</real>
      <key>category_mask</key><integer>1</integer><key>collision_mask</key><integer>1</integer>
      <key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key><real>48</real></dict>
    </dict></array>
  </dict>)";

// The whole body file, with a toy body under each of `toyNames`.
inline std::string fallback(const std::vector<std::string>& toyNames) {
    std::string text = "<plist><dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict>"
                       "<key>bodies</key><dict>";
    text += kGroundAndClaw;
    for (const std::string& name : toyNames) text += "<key>" + name + "</key>" + kToy;
    return text + "</dict></dict></plist>";
}

} // namespace toy_bodies
