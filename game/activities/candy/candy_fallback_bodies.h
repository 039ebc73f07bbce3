#pragma once
// The candy machine's bodies for when CM_Body_Create.plist cannot be used, in its layout: the
// ball of 20 pixels and the glass of two slanted walls and a floor as the placeholder pack has
// them (a 170 x 180 glass, anchors in the middle), so balls still settle in the glasses and the
// machine still ends.

namespace candy_bodies {

inline constexpr const char* kFallbackName = "the candy machine's built-in bodies";

inline constexpr const char* kFallback = R"(<plist><dict>
<key>metadata</key><dict><key>ptm_ratio</key><real>32</real></dict>
<key>bodies</key><dict>
  <key>CM_Candy_Body</key><dict><key>fixtures</key><array><dict>
    <key>density</key><real>1</real><key>friction</key><real>0.4</real><key>restitution</key><real>0.3</real>
    <key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key><real>20</real></dict>
  </dict></array></dict>
  <key>CM_Glass_Hide</key><dict><key>fixtures</key><array><dict>
    <key>density</key><real>2</real><key>friction</key><real>0.5</real><key>restitution</key><real>0.1</real>
    <key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>
      <array><string>{-75,86}</string><string>{-64,86}</string><string>{-52,-72}</string><string>{-63,-86}</string></array>
      <array><string>{64,86}</string><string>{75,86}</string><string>{63,-86}</string><string>{52,-72}</string></array>
      <array><string>{-63,-86}</string><string>{63,-86}</string><string>{52,-72}</string><string>{-52,-72}</string></array>
    </array>
  </dict></array></dict>
</dict>
</dict></plist>)";

} // namespace candy_bodies
