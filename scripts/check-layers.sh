#!/usr/bin/env bash
# Fails, naming file and line, on an include that climbs a layer: core ← net ← data ← kit ← pages ← app.
# A layer may include only itself and the layers before it; below kit, no Qt Widgets header either
# (widget operations of data classes are declared with forward declarations and built in pages/).
# Usage: check-layers.sh [source root] (default: the project's src/).
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"
layers=(core net data kit pages app)
rank() {
  local i
  for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}
widgets_dir=""
for d in /usr/include/x86_64-linux-gnu/qt6/QtWidgets /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do
  [ -d "$d" ] && { widgets_dir="$d"; break; }
done
kit_rank=$(rank kit)
failed=0
while IFS= read -r -d '' file; do
  rel="${file#"$root"/}"
  own=$(rank "${rel%%/*}")
  if [ "$own" -lt 0 ]; then
    echo "$rel: outside the layer folders (${layers[*]})"
    failed=1
    continue
  fi
  while IFS=: read -r line text; do
    if [[ "$text" =~ \#include[[:space:]]*\"([^\"]+)\" ]]; then
      target="${BASH_REMATCH[1]}"
      theirs=$(rank "${target%%/*}")
      if [ "$theirs" -lt 0 ]; then
        echo "$rel:$line: include \"$target\" names no layer folder"
        failed=1
      elif [ "$theirs" -gt "$own" ]; then
        echo "$rel:$line: ${layers[$own]} includes ${layers[$theirs]} (\"$target\")"
        failed=1
      fi
    elif [[ "$text" =~ \#include[[:space:]]*\<([A-Za-z]+)\> ]] && [ "$own" -lt "$kit_rank" ]; then
      header="${BASH_REMATCH[1]}"
      if [ "$header" = QtWidgets ] || { [ -n "$widgets_dir" ] && [ -f "$widgets_dir/$header" ]; }; then
        echo "$rel:$line: ${layers[$own]} includes the widgets header <$header>"
        failed=1
      fi
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if [ "$failed" -ne 0 ]; then
  echo "check-layers: includes climb a layer"
  exit 1
fi
echo "check-layers: every include stays in its layer or below"
