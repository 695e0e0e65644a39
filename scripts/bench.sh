#!/usr/bin/env bash
# Builds the benchmarks in their own optimised build folder and runs each on a generated
# account under a temp FENDREL_HOME; the stock, recomputation and profit ones at a
# quarter, half and the full size (BENCH_SCALE, e.g. "1" or "0.1,0.2", passes --scale),
# printing each ratio and the growth with size. Names given as arguments pick benchmarks
# (Inventory_bench, RecomputePasses_bench, Benefit_bench, Sync_bench, SyncPaging_bench, MyList_bench, Export_bench, Select_bench, ListMaker_bench, PersonList_bench,
# Dashboard_bench, Catalogue_bench, YearClosing_bench, Statement_bench, DocumentList_bench, ChangeLog_bench, Financial_bench, LablePrint_bench, Report_bench, OnlineProducts_bench, Tops_bench, StartUp_bench, OrderLines_bench, ShippingLable_bench, ProfitReport_bench, ReportHome_bench, XlsxRead_bench, and the server's ServerLoad_bench); none runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${BENCH_BUILD_DIR:-build-bench}"
[ -f "$BUILD_DIR/build.ninja" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENDREL_BENCH=ON
benches=("$@")
[ ${#benches[@]} -eq 0 ] && benches=(Inventory_bench RecomputePasses_bench Benefit_bench Sync_bench SyncPaging_bench MyList_bench Export_bench Select_bench ListMaker_bench PersonList_bench Dashboard_bench Catalogue_bench YearClosing_bench Statement_bench DocumentList_bench ChangeLog_bench Financial_bench LablePrint_bench Report_bench OnlineProducts_bench Tops_bench StartUp_bench OrderLines_bench ShippingLable_bench ProfitReport_bench ReportHome_bench XlsxRead_bench ServerLoad_bench)
cmake --build "$BUILD_DIR" --target "${benches[@]}"
for bench in "${benches[@]}"; do
  home="$(mktemp -d)"
  scale=()
  case "$bench" in Inventory_bench | RecomputePasses_bench | Benefit_bench) scale=(${BENCH_SCALE:+--scale="$BENCH_SCALE"}) ;; esac
  binary="$BUILD_DIR/bench/$bench"
  [ -x "$binary" ] || binary="$BUILD_DIR/server/$bench"
  FENDREL_HOME="$home" QT_QPA_PLATFORM=offscreen "$binary" "${scale[@]}"
  rm -rf "$home"
done
