#!/usr/bin/env bash
# The layer check itself: on a throw-away tree it must refuse each kind of wrong-way include and pass a clean one.
set -u
checker="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/objects" "$tree/graphics" "$tree/core"
echo '#include "objects/GameObject.h"' > "$tree/graphics/Clean.cpp"
"$checker" "$tree" > /dev/null 2>&1 || { echo "a downward include was refused"; exit 1; }
for wrong in 'objects/Upward.cpp:graphics/Camera.h' 'core/Game.cpp:puzzles/ColumnBehavior.h' \
             'objects/Allowed.cpp:physics/OBBShape.h'; do
  file="${wrong%%:*}"
  echo "#include \"${wrong#*:}\"" > "$tree/$file"
  if "$checker" "$tree" > /dev/null 2>&1; then
    echo "not refused: $file including ${wrong#*:}"
    exit 1
  fi
  rm "$tree/$file"
done
echo '#include "physics/OBBShape.h"' > "$tree/objects/Space.cpp"
"$checker" "$tree" > /dev/null 2>&1 || { echo "a listed older include was refused"; exit 1; }
exit 0
