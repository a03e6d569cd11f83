# Sourced by script/test and .ci/run:
#   run_step "name" command args...
# runs the command and prints "== name  N s wall  M CPU s": its wall seconds and the processor
# seconds of it and of every process it started. With TW_PHASE_TIMES naming a file, the line
# is added to it too. The processor time is counted by perf where it runs: the rusage of
# waited children misses processes that outlive their parent, and mold links in one.
tw_count_cpu() {
    local out=$1
    shift
    if [ -z "${tw_perf_works:-}" ]; then
        tw_perf_works=no
        if command -v perf > /dev/null && perf stat -e task-clock -x, -o /dev/null -- true 2> /dev/null; then
            tw_perf_works=yes
        fi
    fi
    if [ "$tw_perf_works" = yes ]; then
        perf stat -e task-clock -x, -o "$out" -- "$@"
    else
        # The children's times of a shell of its own, which waits for the command alone.
        bash -c '"$@"; status=$?; times > "$0.times"; exit $status' "$out" "$@"
    fi
}

run_step() {
    local name=$1
    shift
    local counts started status line cpu
    counts=$(mktemp)
    started=$SECONDS
    status=0
    tw_count_cpu "$counts" "$@" || status=$?
    if [ -s "$counts.times" ]; then
        cpu=$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%.0f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
            "$counts.times")
    else
        cpu=$(awk -F, '$3 == "task-clock" { printf "%.0f", $1 / 1000 }' "$counts")
    fi
    rm -f "$counts" "$counts.times"
    line=$(printf '%-36s %6d s wall %8s CPU s' "$name" $((SECONDS - started)) "${cpu:-?}")
    echo "== $line"
    if [ -n "${TW_PHASE_TIMES:-}" ]; then
        echo "$line" >> "$TW_PHASE_TIMES"
    fi
    return $status
}
