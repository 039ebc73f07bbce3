#!/usr/bin/env bash
# Fails on an include that points up the layers: the engine includes nothing of the game, and in
# the game each folder includes only the folders below it, in this order (game/CMakeLists.txt
# adds them the same way).
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(bridge physics core shell activities hub bot monkey app)

rank() {
  local i
  for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}

bad=0
while IFS=: read -r file line text; do
  echo "layers: $file:$line includes the game from the engine: $text"
  bad=1
done < <(grep -rn --include='*.h' --include='*.cpp' '#include "game/' engine || true)

for layer in "${layers[@]}"; do
  own=$(rank "$layer")
  while IFS=: read -r file line text; do
    target=$(sed -E 's|.*#include "game/([a-z_]+)/.*|\1|' <<<"$text")
    if [ "$(rank "$target")" -gt "$own" ]; then
      echo "layers: $file:$line ($layer) includes $target, a layer above it: $text"
      bad=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '#include "game/' "game/$layer" || true)
done

for dir in game/*/; do
  name=$(basename "$dir")
  [ "$(rank "$name")" -ge 0 ] || { echo "layers: game/$name is in no layer (add it to scripts/check_layers.sh)"; bad=1; }
done
[ "$bad" = 0 ] && echo "layers: every include points down"
exit "$bad"
