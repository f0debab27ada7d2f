#!/usr/bin/env bash
# The load, save, copy and export figures of the .gt model, side by side in
# one run: best of several repetitions in one process per benchmark program,
# plus the peak memory of a process that loads the 100,000-step chart.
#   bench/speed_table.sh BUILD_DIR [BUILD_DIR_BEFORE]
# With a second build directory its figures are shown in a column before
# the first one's (its 20 MB single-token rows are skipped: they may not end).
set -euo pipefail
after=${1:?usage: speed_table.sh BUILD_DIR [BUILD_DIR_BEFORE]}
before=${2:-}
reps=${QOR_BENCH_REPETITIONS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # build dir, tag, gt filter
  local dir=$1 tag=$2 filter=$3
  "$dir/bench/bench_gt" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
    --benchmark_format=json >"$work/$tag.gt.json" 2>/dev/null
  "$dir/bench/bench_export" --benchmark_repetitions="$reps" --benchmark_format=json \
    >"$work/$tag.export.json" 2>/dev/null
  "$dir/bench/bench_gt_peak" make 100000 "$work/c100k.gt"
  /usr/bin/time -f "%M" -o "$work/$tag.peak" "$dir/bench/bench_gt_peak" load "$work/c100k.gt" >/dev/null
  stat -c %s "$work/c100k.gt" >"$work/$tag.size"
}

tags=()
if [ -n "$before" ]; then
  run "$before" before 'BM_gt_(scan|load|save|copy)/'
  tags+=(before)
fi
run "$after" after 'BM_gt_'
tags+=(after)

python3 - "$work" "${tags[@]}" <<'PY'
import json, sys
work, tags = sys.argv[1], sys.argv[2:]

def figures(tag):
    best = {}
    for part in ("gt", "export"):
        with open(f"{work}/{tag}.{part}.json") as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") != "iteration":
                    continue
                name = b["run_name"] if "run_name" in b else b["name"]
                t = b["real_time"]  # ms
                bps = b.get("bytes_per_second")
                old = best.get(name)
                if old is None or t < old[0]:
                    best[name] = (t, bps)
    peak_kb = int(open(f"{work}/{tag}.peak").read().split()[-1])
    size = int(open(f"{work}/{tag}.size").read())
    return best, peak_kb, size

def mbs(best, name):
    v = best.get(name)
    return v[1] / 1e6 if v and v[1] else float("nan")

def ms(best, name):
    v = best.get(name)
    return v[0] if v else float("nan")

rows = []
def row(label, f):
    rows.append((label, [f(*figures_of[t]) for t in tags]))

figures_of = {t: figures(t) for t in tags}
S, L1, L0 = "BM_gt_scan/steps:", "BM_gt_load/steps:%d/debug:1", "BM_gt_load/steps:%d/debug:0"
for n in (10000, 100000):
    row(f"scan alone, {n} steps (MB/s)", lambda b, p, s, n=n: "%.0f" % mbs(b, S + str(n)))
    row(f"load debug 0, {n} steps (MB/s)", lambda b, p, s, n=n: "%.0f" % mbs(b, L0 % n))
    row(f"  load debug 0 / scan (time)", lambda b, p, s, n=n: "%.2f x" % (ms(b, L0 % n) / ms(b, S + str(n))))
    row(f"load debug 1, {n} steps (MB/s)", lambda b, p, s, n=n: "%.0f" % mbs(b, L1 % n))
    row(f"  load debug 1 / debug 0 (time)", lambda b, p, s, n=n: "%.2f x" % (ms(b, L1 % n) / ms(b, L0 % n)))
    row(f"PDF export sized page, {n} steps (MB/s written)", lambda b, p, s, n=n: "%.0f" % mbs(b, "BM_pdf_export/steps:%d" % n))
    row(f"PostScript export, {n} steps (MB/s written)", lambda b, p, s, n=n: "%.0f" % mbs(b, "BM_ps_export/steps:%d" % n))
    row(f"  PDF / PostScript (time per byte)", lambda b, p, s, n=n: "%.2f x" % (mbs(b, "BM_ps_export/steps:%d" % n) / mbs(b, "BM_pdf_export/steps:%d" % n)))
row("save 100,000 / 10,000 steps (time)", lambda b, p, s: "%.1f x" % (ms(b, "BM_gt_save/100000") / ms(b, "BM_gt_save/10000")))
row("load debug 1, 100,000 / 10,000 steps (time)", lambda b, p, s: "%.1f x" % (ms(b, L1 % 100000) / ms(b, L1 % 10000)))
row("load debug 0, 100,000 / 10,000 steps (time)", lambda b, p, s: "%.1f x" % (ms(b, L0 % 100000) / ms(b, L0 % 10000)))
row("copy 100,000 / 10,000 steps (time)", lambda b, p, s: "%.1f x" % (ms(b, "BM_gt_copy/100000") / ms(b, "BM_gt_copy/10000")))
row("peak memory, load of 100,000 steps (MB)", lambda b, p, s: "%.0f" % (p * 1024 / 1e6))
row("  peak memory / file size", lambda b, p, s: "%.2f x" % (p * 1024 / s))
for k, what in ((0, "a word alone"), (1, "a quoted text alone"), (2, "a chart with a 20 MB condition")):
    row(f"20 MB single token, {what} (MB/s, debug 1)",
        lambda b, p, s, k=k: "%.0f" % mbs(b, "BM_gt_long_token/kind:%d" % k) if ("BM_gt_long_token/kind:%d" % k) in b else "-")

w = max(len(r[0]) for r in rows)
print("| " + "figure".ljust(w) + " | " + " | ".join(t.ljust(9) for t in tags) + " |")
print("|" + "-" * (w + 2) + "|" + "|".join("-" * 11 for _ in tags) + "|")
for label, vals in rows:
    print("| " + label.ljust(w) + " | " + " | ".join(v.ljust(9) for v in vals) + " |")
PY
