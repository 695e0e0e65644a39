#!/usr/bin/env bash
# Fails, naming file and line, on an include that climbs a layer: core ← net ← data ← kit ← pages ← app.
# A layer may include only itself and the layers before it; below kit, no Qt Widgets header either
# (widget operations of data classes are declared with forward declarations and built in pages/).
# Pages and the app hold no database code: no `DB::` call and no SQL text (they hand records to the
# savers and read through the table readers and the data layer's query functions), and call no writer of
# a table class: every write (insert, update, removal, a state, a price, the recomputation it needs) is a
# saver's (`…Save` in data). The kit holds no database code either, but for the lazy list model, which
# reads pages of rows by the queries its lists hand it (`DB::doubleText`, a number's stored form, is no
# database access).
# No circle of includes between units (a unit: the header and the source of one class, `kit/MyText.h` and
# `kit/MyText.cpp`): a circle is named with the include lines that close it.
# Usage: check-layers.sh [source root] (default: the project's src/).
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"
root="${root%/}"
widgets_dir=""
for d in /usr/include/x86_64-linux-gnu/qt6/QtWidgets /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do
  [ -d "$d" ] && { widgets_dir="$d"; break; }
done
widgets=""
[ -n "$widgets_dir" ] && widgets=$(ls "$widgets_dir" | tr '\n' ' ')

# Files outside the layer folders, named once each.
stray=$(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) | sed "s|^$root/||" \
  | grep -vE '^(core|net|data|kit|pages|app)/' | sort | sed 's|$|: outside the layer folders (core net data kit pages app)|' || true)

# The writers of the table classes, which only the savers call (Settings, the account's own preferences,
# and Img, the picture stamps the record forms store, are written where they are used).
writers='(Buy_Sell|BackBuySell)::(remove|setStatus|update|updateAll|mustUpdate)'
writers+='|Pay_Recive::(remove|removeMirrors|update|mustUpdate)'
writers+='|Person::(remove|removeWithHistory|setPersonClearHistory|update|updateAll|update_by_thread|mustUpdate)'
writers+='|FundAcc::(remove|update|updateAll|mustUpdate|setDefId|addPreFund)|Store::(setDefStore|addPreStore)'
writers+='|(Cheque|Cheque_Draft|Cost_Group|Cost|Deposit|Withdrawal|PersonGroup|PreInvoice|Order|Catalog|SKU|SKU_Value'
writers+='|Service|Product|ProductCategory|InvoiceCost|InOut)::(remove|removeWithWithdrawal|removeIngredients)'
writers+='|Cheque::setPass|Catalog::setIsOnline|(Product|SKU|Service)::updatePrice|InOut::setFinish'
writers+='|Inventory::(update|updateAdvancedProduct|updateAllInventory|updateNormalProduct|updateNormalProduct_by_thread'
writers+='|updateSKUInventory|mustUpdate)|LableTemplates::(removeAll|store|storeNew)|OrderLines::restoreCounts'
writers+='|SaleNumbers::clear|Tables::updateAll|Year::addFirstYear'

# One pass over every line that may matter; awk judges each (a fork per file or line would take a minute).
set +e
find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 -r grep -HnE \
  "^[[:space:]]*#[[:space:]]*include|DB::|SELECT |INSERT INTO|DELETE FROM| SET |CREATE |PRAGMA |VACUUM| FROM | WHERE |ORDER BY | JOIN |= \\?|::[a-zA-Z_]+\\(" \
  /dev/null | awk -v root="$root/" -v widgets="$widgets" -v writers="$writers" '
BEGIN {
  split("core net data kit pages app", names, " ")
  for (i in names) rank[names[i]] = i
  split(widgets, list, " ")
  for (i in list) widget[list[i]] = 1
  failed = 0
  nodes = 0
}
function layerOf(path,   parts) { split(path, parts, "/"); return parts[1] }
function unitOf(path) { sub(/\.(h|cpp)$/, "", path); return path }
function node(u) { if (!(u in known)) { known[u] = 1; order[++nodes] = u; degree[u] = 0 } }
# Tarjan: each strongly connected set of more than one unit is a circle.
function strong(v,   i, w, u, size, first) {
  seen[v] = low[v] = ++counter; stack[++top] = v; onStack[v] = 1
  for (i = 1; i <= degree[v]; i++) {
    w = edge[v, i]
    if (!(w in seen)) { strong(w); if (low[w] < low[v]) low[v] = low[w] }
    else if (onStack[w] && seen[w] < low[v]) low[v] = seen[w]
  }
  if (low[v] != seen[v]) return
  size = 0; first = ""
  do {
    u = stack[top--]; onStack[u] = 0; inSet[u] = v; size++
    if (first == "" || u < first) first = u
  } while (u != v)
  if (size > 1) { report(first, v, size); failed = 1 }
}
# The shortest way round from the first unit back to it, inside its set.
function report(start, set, size,   head, tail, queue, from, u, i, w, path, step) {
  delete from
  head = 1; tail = 0
  for (i = 1; i <= degree[start]; i++) {
    w = edge[start, i]
    if (inSet[w] == set && !(w in from)) { from[w] = start; queue[++tail] = w }
  }
  while (head <= tail && !(start in from)) {
    u = queue[head++]
    for (i = 1; i <= degree[u]; i++) {
      w = edge[u, i]
      if (inSet[w] == set && !(w in from)) { from[w] = u; queue[++tail] = w }
    }
  }
  path = ""; u = start
  do { step = from[u]; path = where[step, u] " includes " u ".h" (path == "" ? "" : "; ") path; u = step } while (u != start)
  print "include circle of " size " units through " start ": " path
}
{
  colon = index($0, ":"); file = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
  colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)
  rel = substr(file, length(root) + 1)
  own = layerOf(rel)
  if (!(own in rank)) next
  if (text ~ /^[[:space:]]*#[[:space:]]*include/) {
    if (match(text, /"[^"]+"/)) {
      target = substr(text, RSTART + 1, RLENGTH - 2)
      theirs = layerOf(target)
      if (!(theirs in rank)) { print rel ":" line ": include \"" target "\" names no layer folder"; failed = 1 }
      else if (rank[theirs] > rank[own]) { print rel ":" line ": " own " includes " theirs " (\"" target "\")"; failed = 1 }
      else if (target ~ /\.h$/ && unitOf(target) != unitOf(rel)) {
        from = unitOf(rel); to = unitOf(target); node(from); node(to)
        if (!((from, to) in where)) { edge[from, ++degree[from]] = to; where[from, to] = rel ":" line }
      }
    } else if (match(text, /<[A-Za-z]+>/) && rank[own] < rank["kit"]) {
      header = substr(text, RSTART + 1, RLENGTH - 2)
      if (header == "QtWidgets" || (header in widget)) { print rel ":" line ": " own " includes the widgets header <" header ">"; failed = 1 }
    }
    next
  }
  if (own != "pages" && own != "app" && own != "kit") next
  if (rel == "kit/list/LazyQueryModel.cpp") next
  code = text
  sub(/\/\/.*/, "", code)
  if (own != "kit" && match(code, "(^|[^A-Za-z0-9_])(" writers ")\\(")) {
    call = substr(code, RSTART, RLENGTH - 1); sub(/^[^A-Za-z]/, "", call)
    print rel ":" line ": " own " calls the table writer " call " (a saver'"'"'s work)"; failed = 1
  }
  if (code ~ /(^|[^A-Za-z0-9_])DB::/ && code !~ /(^|[^A-Za-z0-9_])DB::doubleText\(/) { print rel ":" line ": " own " calls the database (DB::)"; failed = 1 }
  else if (code ~ /"[^"]*(SELECT |INSERT INTO|DELETE FROM|UPDATE [a-z_"]+ SET|CREATE (TABLE|INDEX|TEMP)|PRAGMA |VACUUM| FROM [a-z_"]+| WHERE |ORDER BY | JOIN |= \?)/) {
    print rel ":" line ": " own " holds SQL text"; failed = 1
  }
}
END {
  for (i = 1; i <= nodes; i++) if (!(order[i] in seen)) strong(order[i])
  exit failed
}'
status=$?
set -e
[ -n "$stray" ] && { echo "$stray"; status=1; }
if [ "$status" -ne 0 ]; then
  echo "check-layers: includes climb a layer or close a circle, pages, the app or the kit hold database code, or pages or the app call a table writer"
  exit 1
fi
echo "check-layers: every include stays in its layer or below and closes no circle; pages, the app and the kit hold no database code; pages and the app write through savers"
