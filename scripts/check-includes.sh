#!/usr/bin/env bash
# Checks that every #include of src/, platform/, host/ and tools/ points at the file's own floor or
# one below it. The floors, bottom to top:
#   platform/ < src/protocol/ < src/core/ < src/net/ < the stores (src/FEATURE/model/) < src/uikit/
#   < the feature folders' screens (src/hub, character, battle, inventory, guild, social, events,
#   shop) < src/app/ < host/, tools/
# The stores of all features share one floor, as do the feature folders; within that floor a
# feature's screens include no screen of another feature (they open it through the UI kit's
# switchboard) but the embedded widgets listed by header. The few allowed upward includes are
# listed, each with its reason, in scripts/include-exceptions.txt: a file and the folders above it
# (FEATURE/model: that feature's stores only) it may reach, or widgets' headers and the files of
# other features that embed them.
# Usage: scripts/check-includes.sh [ROOT]   (exits 1 and prints file:line: rule for each break)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

exceptions=scripts/include-exceptions.txt
[ -f "$exceptions" ] || exceptions=/dev/null

find platform src host tools -type f \( -name '*.h' -o -name '*.cpp' \) | sort |
  xargs grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' |
  awk -v exceptions="$exceptions" '
    # dir: the folder under src/; inner: the folder under it (model for a store)
    function floor_of_dir(dir, inner) {
      if (dir == "platform") return 0
      if (dir == "protocol") return 1
      if (dir == "core") return 2
      if (dir == "net") return 3
      if (dir ~ /^(hub|character|battle|inventory|guild|social|events|shop)$/) return (inner == "model") ? 4 : 6
      if (dir == "uikit") return 5
      if (dir == "app") return 7
      return -1
    }
    function floor_of_file(path,   parts) {
      split(path, parts, "/")
      if (parts[1] == "platform") return 0
      if (parts[1] == "host" || parts[1] == "tools") return 8
      return floor_of_dir(parts[2], parts[3])
    }
    BEGIN {
      names[0] = "platform"; names[1] = "protocol"; names[2] = "core"; names[3] = "net"
      names[4] = "stores"; names[5] = "uikit"; names[6] = "features"; names[7] = "app"; names[8] = "host and tools"
      while ((getline line < exceptions) > 0) {
        sub(/#.*/, "", line)
        n = split(line, words, /[[:space:]]+/)
        first = (words[1] == "") ? 2 : 1
        if (words[first] ~ /^(src|platform|host|tools)\//) {
          for (i = first + 1; i <= n; i++) if (words[i] != "") allowed[words[first] " " words[i]] = 1
        } else {
          # HEADER... FILE...: widgets and the files of other features that embed them
          nh = 0; nf = 0
          for (i = first; i <= n; i++) {
            if (words[i] ~ /^src\//) files[++nf] = words[i]
            else if (words[i] != "") headers[++nh] = words[i]
          }
          for (h = 1; h <= nh; h++) for (f = 1; f <= nf; f++) allowed[files[f] " " headers[h]] = 1
        }
      }
      broken = 0
    }
    {
      # file:line:#include "target"
      first = index($0, ":"); file = substr($0, 1, first - 1)
      rest = substr($0, first + 1); second = index(rest, ":"); lineno = substr(rest, 1, second - 1)
      target = rest; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
      if (index(target, "/") == 0) next          # a file of the same folder
      top = target; sub(/\/.*$/, "", top)
      below = substr(target, length(top) + 2); sub(/\/.*$/, "", below)
      if (index(substr(target, length(top) + 2), "/") == 0) below = ""
      own = floor_of_file(file)
      to = floor_of_dir(top, below)
      if (own < 0) next
      if (to < 0) {
        if (own == 8) next                        # host and tools reach tools of their own
        printf "%s:%s: includes \"%s\" of no known floor\n", file, lineno, target; broken = 1; next
      }
      if (to == 6 && own == 6) {
        split(file, parts, "/")
        if (parts[2] == top || ((file " " target) in allowed)) next
        printf "%s:%s: a screen may not include \"%s\", a screen of another feature (open it through the switchboard)\n", file, lineno, target
        broken = 1; next
      }
      if (to <= own) next
      if ((file " " top) in allowed || (file " " target) in allowed) next
      if (below != "" && (file " " top "/" below) in allowed) next
      printf "%s:%s: %s may not include \"%s\" (%s is above %s)\n", file, lineno, names[own], target, names[to], names[own]
      broken = 1
    }
    END { exit broken }
  '
