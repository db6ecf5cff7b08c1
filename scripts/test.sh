#!/usr/bin/env bash
# Installs what is missing, checks the format of the C++ files, builds everything, runs all
# tests through ctest, then builds the tests and the fuzz targets again with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, runs all tests there too, and shares one
# bounded fuzzing time among the fuzz targets. After each test run the tree must be as git
# had it: tests write only into their temporary folders.
#
# The builds are made for running the tests, not for debugging: no debug information in the
# g++ build, line tables only in the sanitizer build (enough for the reports' stack traces),
# and the mold linker where it is installed. The libraries and the test programs are compiled
# as unity builds (a library folder's files in one batch, a test program's files in one),
# which halves the libraries' compile time and takes a test program about a fifth of the time its
# files take one by one (most of a test file's time goes into the headers a batch parses once). The sanitizer build also checks
# each test file on its own (ORV_CHECK_TEST_FILES, clang -fsyntax-only, in half the time g++
# needs to compile it; a batch's first file is compiled on its own by the batch itself), as the
# default configuration (ORV_UNITY=OFF) compiles it: a test file that compiles only within its
# batch fails there.
#
# Each step prints its wall time and the CPU time its processes used, and the run ends with a
# table of both (on a busy machine the wall time grows, the CPU time hardly).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Step times: `step NAME` ends the step before (if any) and starts NAME.
step_names=()
step_walls=()
step_cpus=()
step_name=""
children_cpu() {
    # user + system seconds of all finished child processes of this shell ("times", 2nd line),
    # into $cpu_now (a command substitution would run "times" in a subshell, which has none)
    times >"$TMPDIR/times"
    cpu_now="$(sed -n 2p "$TMPDIR/times" |
        awk '{ s = 0; for (i = 1; i <= NF; i++) { split($i, p, "m"); s += p[1] * 60 + p[2] } printf "%d", s }')"
}
step_end() {
    [ -n "$step_name" ] || return 0
    local wall=$((SECONDS - step_t0)) cpu
    children_cpu
    cpu=$((cpu_now - step_cpu0))
    step_names+=("$step_name")
    step_walls+=("$wall")
    step_cpus+=("$cpu")
    printf '== %s: %d:%02d min (CPU %d:%02d min)\n' "$step_name" $((wall / 60)) $((wall % 60)) $((cpu / 60)) $((cpu % 60))
    step_name=""
}
step() {
    step_end
    step_name="$1"
    step_t0=$SECONDS
    children_cpu
    step_cpu0="$cpu_now"
    echo "== $step_name"
}
step_table() {
    step_end
    [ "${#step_names[@]}" -gt 0 ] || return 0
    echo "== step times (wall, CPU of its processes) on $(nproc) cores:"
    local i
    for i in "${!step_names[@]}"; do
        printf '   %-44s %3d:%02d  %4d:%02d\n' "${step_names[$i]}" $((step_walls[i] / 60)) $((step_walls[i] % 60)) \
            $((step_cpus[i] / 60)) $((step_cpus[i] % 60))
    done
    printf '   %-44s %3d:%02d\n' "whole run" $((SECONDS / 60)) $((SECONDS % 60))
}

# The temporary folders of the tests and fuzz targets live in one folder of this run.
TMPDIR="$(mktemp -d)"
# Tests that must run as a user without write access to an installed tree start themselves
# again as "nobody" in a folder of that user's own inside this one: nobody may pass through it
# (0711), though not list it; without that those tests are skipped.
chmod 711 "$TMPDIR"
export TMPDIR
trap 'step_table; rm -rf "$TMPDIR"' EXIT

step "packages"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
orv_install_packages "${ORV_BUILD_PACKAGES[@]}" "${ORV_TEST_PACKAGES[@]}"
orv_ensure_locale

# The tree keeps the root .clang-format; a file that differs fails the run before anything builds.
step "format check"
bash "$root/scripts/check-format.sh"

# Fails when the tests left or changed anything git sees in the tree (compared with the state
# the run started from, so that a developer's uncommitted work does not count).
tree_state() { git -C "$root" status --porcelain --untracked-files=all 2>/dev/null || true; }
tree_before="$(tree_state)"
check_tree_clean() {
    local now
    now="$(tree_state)"
    if [ "$now" != "$tree_before" ]; then
        echo "the $1 changed the source tree (they must write only into their temporary folders):"
        diff <(echo "$tree_before") <(echo "$now") || true
        exit 1
    fi
}

jobs="$(nproc)"
linker=()
if command -v mold >/dev/null 2>&1; then
    linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold
        -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=mold)
fi
# The tables other programs wrote, which some tests read, are not part of the checkout: found
# beside it (tests/CMakeLists.txt), or where ORV_SHARED_DIR names; without them those tests skip,
# unless ORV_REQUIRE_SHARED=ON (CI) makes that an error.
shared=()
[ -n "${ORV_SHARED_DIR:-}" ] && shared+=("-DORV_SHARED_DIR=$ORV_SHARED_DIR")
[ -n "${ORV_REQUIRE_SHARED:-}" ] && shared+=("-DORV_REQUIRE_SHARED=$ORV_REQUIRE_SHARED")
# The g++ build: the program, the libraries, the benchmarks (built here only) and the tests,
# all of them unity builds.
step "g++ build"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON -DORV_UNITY=ON \
    -DORV_UNITY_TESTS=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" "${linker[@]}" "${shared[@]}" >/dev/null
cmake --build "$root/build" -j "$jobs"
step "g++ tests"
# Twice as many tests at once as there are cores: a test that starts in a process of its own
# spends much of it waiting (the start itself, files written through, the program's own runs),
# and on two cores the run took a seventh less time so (four at once and six took the same).
(cd "$root/build" && ctest --output-on-failure --no-tests=error -j "$((jobs * 2))" --timeout 600)
check_tree_clean tests

# The sanitizer build: clang, ASan + UBSan (every report fatal); the same build makes the
# fuzz targets (the benchmarks were built above) and checks each test file on its own
# (ORV_CHECK_TEST_FILES). -O1: the sanitizers find the same faults, and
# the build takes a fifth less time than at -O2 (the test bodies are compiled at -O0 there,
# cmake/OrvLibrary.cmake). Each test program runs its tests in ORV_TEST_SHARDS processes
# instead of one process a test: a process start under the sanitizers costs a third of a
# second, some ten minutes of CPU over all tests, and ctest needs no list of the tests, which
# the build would otherwise take from every test program (one more start each). The g++ run
# above still starts every test in a process of its own.
step "sanitizer build"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORV_FUZZ=ON -DORV_TESTS=ON -DORV_BENCH=OFF -DORV_WERROR=ON -DORV_UNITY=ON -DORV_CHECK_TEST_FILES=ON \
    -DORV_TEST_SHARDS=4 \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" "${linker[@]}" "${shared[@]}" >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
step "sanitizer tests"
# intercept_tls_get_addr=0: LeakSanitizer's walk of the dynamic TLS blocks it tracks through
# __tls_get_addr reads a damaged block list under Debian 12's glibc and crashes at exit (a
# "Tracer caught signal 11" that depends only on the binary's layout).
(cd "$root/build-fuzz" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
    ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 900)
check_tree_clean "sanitizer tests"

# One fuzzing budget for all targets (CPU seconds, ORV_FUZZ_SECONDS_TOTAL, default 300),
# shared evenly with at least 5 s a target, so that every target runs however many there
# are; as many run at once as there are cores.
step "fuzz runs"
targets=()
for target in "$root"/build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] && targets+=("$target")
done
[ "${#targets[@]}" -gt 0 ] || { echo "no fuzz targets were built"; exit 1; }
# Seeds at the readers' own size limits (some MB each, so written here into the work corpus
# and not kept in the tree, as limit*): every run of those targets starts from them.
python3 "$root/scripts/fuzz_large_seeds.py" "$root/build-fuzz/corpus"
total="${ORV_FUZZ_SECONDS_TOTAL:-300}"
each=$((total / ${#targets[@]}))
[ "$each" -lt 5 ] && each=5
# A target with seeds at its bounds spends its share of the budget on running them once (some
# seconds each under the sanitizers) before it mutates anything. So it gets time of its own
# after them: ORV_FUZZ_SECONDS_AT_BOUNDS (default 30 s), and at least the time its seeds took,
# so that a mutated input of that size runs too. It starts first: it runs longest.
at_bounds="${ORV_FUZZ_SECONDS_AT_BOUNDS:-30}"
has_large_seeds() {
    local name
    name="$(basename "$1")"
    compgen -G "$root/build-fuzz/corpus/${name#fuzz_}/limit*" >/dev/null
}
ordered=()
for target in "${targets[@]}"; do
    if has_large_seeds "$target"; then ordered+=("$target"); fi
done
for target in "${targets[@]}"; do
    if ! has_large_seeds "$target"; then ordered+=("$target"); fi
done
echo "fuzzing ${#targets[@]} targets for ${each}s each, $jobs at a time; those with seeds at their bounds" \
    "${at_bounds}s more after their seeds"
fuzz_one() {
    local target="$1" each="$2" root="$3" at_bounds="$4"
    local name corpus_seed work
    name="$(basename "$target")"
    corpus_seed="$root/fuzz/corpus/${name#fuzz_}"
    work="$root/build-fuzz/corpus/${name#fuzz_}"
    mkdir -p "$work"
    local args=("$work")
    [ -d "$corpus_seed" ] && args+=("$corpus_seed")
    # A target's own options (fuzz/<target>.options, "[libfuzzer]" then "key = value" lines).
    local opts=() key value
    if [ -f "$root/fuzz/$name.options" ]; then
        while IFS='=' read -r key value; do
            key="${key//[[:space:]]/}"
            value="${value//[[:space:]]/}"
            case "$key" in '' | \#* | \[*) continue ;; esac
            opts+=("-$key=$value")
        done <"$root/fuzz/$name.options"
    fi
    local common=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$root/build-fuzz/$name-")
    local log="$root/build-fuzz/$name.log"
    local large=() shown="${each}s"
    mapfile -t large < <(compgen -G "$work/limit*" || true)
    if [ "${#large[@]}" -eq 0 ]; then
        if ! LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
            "$target" -max_total_time="$each" "${common[@]}" -print_final_stats=1 "${opts[@]}" "${args[@]}" \
            >"$log" 2>&1; then
            echo "$name found a fault:"
            tail -50 "$log"
            return 1
        fi
    else
        # How long the seeds at the bounds take decides how long this target fuzzes after them,
        # and they run once: libFuzzer reads the whole corpus, prints INITED, and only then
        # mutates. The run is stopped (SIGINT, exit code 72) when its time after INITED is over;
        # its own time limit only bounds a run that never gets there.
        local t0=$SECONDS took="" seconds rc=0 pid
        LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
            "$target" -max_total_time=3600 "${common[@]}" -print_final_stats=1 "${opts[@]}" "${args[@]}" \
            >"$log" 2>&1 &
        pid=$!
        while kill -0 "$pid" 2>/dev/null; do
            if [ -z "$took" ] && grep -qE '^#[0-9]+[[:space:]]+INITED' "$log"; then
                took=$((SECONDS - t0 + 1))
                local own="$took"
                [ "$own" -lt "$at_bounds" ] && own="$at_bounds"
                seconds=$((took + each + own))
            fi
            if [ -n "$took" ] && [ $((SECONDS - t0)) -ge "$seconds" ]; then
                kill -INT "$pid" 2>/dev/null || true
                # libFuzzer ends at once on SIGINT; a run that does not is killed
                local grace=0
                while kill -0 "$pid" 2>/dev/null && [ "$grace" -lt 30 ]; do
                    sleep 1
                    grace=$((grace + 1))
                done
                if kill -KILL "$pid" 2>/dev/null; then
                    wait "$pid" || true
                    echo "$name did not stop on SIGINT within 30 s"
                    return 1
                fi
                break
            fi
            sleep 1
        done
        wait "$pid" || rc=$?
        if [ -z "$took" ]; then
            echo "$name found a fault in its seeds at the bounds:"
            tail -50 "$log"
            return 1
        fi
        if [ "$rc" -ne 0 ] && [ "$rc" -ne 72 ]; then
            echo "$name found a fault:"
            tail -50 "$log"
            return 1
        fi
        shown="${seconds}s (seeds ${took}s)"
    fi
    # how many inputs it ran after reading its corpus: the mutated ones
    local inited ran
    inited="$(grep -oE '^#[0-9]+[[:space:]]+INITED' "$log" | grep -oE '[0-9]+' | tail -1)"
    ran="$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)"
    echo "$name: ${shown}, ${inited:-?} corpus inputs read, $((${ran:-0} - ${inited:-0})) mutated inputs run"
}
export -f fuzz_one
printf '%s\n' "${ordered[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$@"' _ {} "$each" "$root" "$at_bounds"
check_tree_clean "fuzz targets"
echo "fuzz runs finished without a finding"
