#!/usr/bin/env bash
# The include check must fail, naming the file, the line and the rule, when a file of core/
# includes one of uikit/; and pass on the same tree without it. An exception for a feature's
# stores lets the stores in, not the feature's screens.
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform" "$tree/src/core" "$tree/src/uikit" "$tree/src/hub" "$tree/host" "$tree/tools" "$tree/scripts"
printf '#pragma once\n' > "$tree/src/uikit/MessageTip.h"
printf '#include "core/State.h"\n#include "platform/Log.h"\n' > "$tree/src/hub/Screen.cpp"
printf '#include "core/State.h"\n' > "$tree/src/core/State.cpp"
printf '#pragma once\n' > "$tree/src/core/State.h"

if ! out=$("$check" "$tree"); then
  echo "a clean tree was refused: $out"; exit 1
fi
printf '#pragma once\n\n#include "uikit/MessageTip.h"\n' > "$tree/src/core/State.h"
out=$("$check" "$tree"); status=$?
echo "$out"
[ "$status" -eq 1 ] || { echo "expected exit 1, got $status"; exit 1; }
grep -q '^src/core/State.h:3: core may not include "uikit/MessageTip.h" (uikit is above core)$' <<<"$out" ||
  { echo "the message does not name the file, line and rule"; exit 1; }

printf '#pragma once\n' > "$tree/src/core/State.h"
mkdir -p "$tree/src/net" "$tree/src/hub/model"
printf '#pragma once\n' > "$tree/src/hub/model/Store.h"
printf '#include "hub/model/Store.h"\n#include "hub/Screen.h"\n' > "$tree/src/net/Dispatch.cpp"
printf 'src/net/Dispatch.cpp hub/model # the stores only\n' > "$tree/scripts/include-exceptions.txt"
out=$("$check" "$tree"); status=$?
[ "$status" -eq 1 ] || { echo "a screen passed an exception for stores: exit $status"; exit 1; }
[ "$out" = 'src/net/Dispatch.cpp:2: net may not include "hub/Screen.h" (features is above net)' ] ||
  { echo "the stores exception let the wrong line through or refused the store: $out"; exit 1; }
