#!/usr/bin/env bash
# The include check keeps the stores below the UI kit and the features' screens apart: a store may
# not include uikit/, a screen may not include another feature's screen unless the exceptions list
# that header for that file, and any screen may include any feature's store.
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform" "$tree/src/uikit" "$tree/src/hub/model" "$tree/src/shop/model" "$tree/host" "$tree/tools" "$tree/scripts"
printf '#pragma once\n' > "$tree/src/uikit/PopUI.h"
printf '#pragma once\n' > "$tree/src/shop/ShopPanel.h"
printf '#pragma once\n' > "$tree/src/shop/model/ShopStore.h"
printf '#pragma once\n#include "shop/model/ShopStore.h"\n' > "$tree/src/hub/model/HubStore.h"
printf '#include "hub/model/HubStore.h"\n#include "shop/model/ShopStore.h"\n#include "uikit/PopUI.h"\n' > "$tree/src/hub/HubScreen.cpp"

expect_refusal() {  # what, expected line
  out=$("$check" "$tree"); status=$?
  [ "$status" -eq 1 ] || { echo "$1: expected exit 1, got $status"; exit 1; }
  grep -qF -- "$2" <<<"$out" || { echo "$1: the message does not name the file, line and rule: $out"; exit 1; }
}

out=$("$check" "$tree") || { echo "a clean tree was refused: $out"; exit 1; }

printf '#pragma once\n#include "uikit/PopUI.h"\n' > "$tree/src/shop/model/ShopStore.h"
expect_refusal "a store drawing" 'src/shop/model/ShopStore.h:2: stores may not include "uikit/PopUI.h" (uikit is above stores)'
printf '#pragma once\n' > "$tree/src/shop/model/ShopStore.h"

printf '#include "shop/ShopPanel.h"\n' >> "$tree/src/hub/HubScreen.cpp"
expect_refusal "a screen of another feature" 'src/hub/HubScreen.cpp:4: a screen may not include "shop/ShopPanel.h", a screen of another feature'

printf 'src/hub/HubScreen.cpp shop/ShopPanel.h # the panel is embedded in the hub\n' > "$tree/scripts/include-exceptions.txt"
out=$("$check" "$tree") || { echo "a widget listed for its file was refused: $out"; exit 1; }
printf 'shop/ShopPanel.h src/hub/HubScreen.cpp # the panel is embedded in the hub\n' > "$tree/scripts/include-exceptions.txt"
out=$("$check" "$tree") || { echo "a widget listed with the files that embed it was refused: $out"; exit 1; }
exit 0
