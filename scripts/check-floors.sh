#!/usr/bin/env bash
# check-floors.sh [source root]: fails when a file includes code from a floor above its own
# (docs/architecture.md, "Floors"). From the bottom up:
#   engine/protocol  the wire's numbers; includes nothing of ours but itself
#   engine/room      the local room; includes engine/protocol only (its poker/ only itself)
#   engine/core, then engine/skin, cashier, account, table, lobby, tournament (in that order;
#                    only engine/core makes the room, nothing else in the engine includes it)
#   widgets/         the widget kit; the engine only, never a feature
#   features         every other source folder, in this order: web/, chat/, tournament/, table/,
#                    account/, lobby/, cashier/, settings/; each includes widgets/, the
#                    engine and the features below it, never one above it, app/ nor the room
#                    (a new folder goes at the top of the features until it is placed)
#   app/             the top floor
# tests/ and bench/ may include any floor. Within a folder, includes run one way too: no class
# (its .h with its .cpp) includes, directly or through its neighbours, one that includes it back;
# a part that calls its owner is handed a narrow interface instead (docs/architecture.md).
# Prints each offending include and each loop; exits 1 if there is one.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Includes that go the wrong way today, each with the reason it is still there. Remove a line
# once its include is gone; add none without the reason and a plan to move it.
exceptions='
'

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' '*.inc' '*.mm')
else
    files=$(find . -path ./build -prune -o -path './build-*' -prune -o -path './.*' -prune -o \
                 -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' -o -name '*.mm' \) -print |
            sed 's#^\./##')
fi

printf '%s\n' "$files" | awk -v exceptions="$exceptions" '
function floorOf(path,    parts, n, top, area) {
    n = split(path, parts, "/")
    top = parts[1]
    if (top == "tests" || top == "bench" || top == "scripts" || top == "docs" || top == "translations" || top == "resources")
        return ""
    if (top == "app") return "app"
    if (top == "widgets") return "widgets"
    if (top != "engine") return (n > 1) ? top : ""
    if (n < 3) return "engine"
    area = parts[2]
    if (area == "room") return (n > 3 && parts[3] == "poker") ? "room/poker" : "room"
    return "engine/" area
}
function rankOf(floor) {
    if (floor in rank) return rank[floor]
    if (floor ~ /^engine/) return rank["engine/tournament"] + 0.5 # a new engine folder: top of the engine
    return rank["app"] - 0.5                                      # a new feature folder: top of the features
}
function allowed(from, to, ff, tf) {
    if (ff == tf) return 1
    if (tf == "") return 1                     # not a floor (resources, generated files)
    if (ff == "room/poker") return tf == "engine/protocol"
    if (ff == "room") return tf == "engine/protocol" || tf == "room/poker"
    if (tf == "room" || tf == "room/poker") return ff == "engine/core"
    return rankOf(tf) < rankOf(ff)
}
BEGIN {
    split("engine/protocol room/poker room engine/core engine/skin engine/cashier engine/account engine/table engine/lobby engine/tournament engine widgets web chat tournament table account lobby cashier settings app", order, " ")
    for (i = 1; i in order; ++i)
        rank[order[i]] = i
    rank["room/poker"] = rank["room"]
    rank["engine"] = rank["engine/core"]
    n = split(exceptions, lines, "\n")
    for (i = 1; i <= n; ++i)
        if (split(lines[i], w, " ") >= 2)
            excepted[w[1] " " w[2]] = 1
    bad = 0
}
function unitOf(path) {
    sub(/\.(h|cpp|inc|mm)$/, "", path)
    return path
}
function dirOf(path) {
    return (path ~ /\//) ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : ""
}
# Depth first through the includes inside a folder; a unit met again while still on the path closes a loop.
function visit(u,    i, v, k, loop) {
    state[u] = 1
    path[++depth] = u
    for (i = 1; i <= edgeCount[u]; ++i) {
        v = edge[u, i]
        if (state[v] == 1) {
            loop = v
            for (k = depth; path[k] != v; --k)
                loop = path[k] " -> " loop
            printf "include loop in %s/: %s -> %s\n", dirOf(v), v, loop
            bad = 1
        } else if (state[v] == 0)
            visit(v)
    }
    --depth
    state[u] = 2
}
{
    file = $0
    unit = unitOf(file)
    units[unit] = 1
    if (!(unit in edgeCount))
        edgeCount[unit] = 0
    ff = floorOf(file)
    if (ff == "") next
    lineNo = 0
    while ((getline line < file) > 0) {
        ++lineNo
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
        inc = line
        sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", inc)
        sub(/".*$/, "", inc)
        to = unitOf(inc !~ /\// ? dirOf(file) "/" inc : inc)
        if (to != unit && dirOf(to) == dirOf(unit) && !((unit SUBSEP to) in linked)) {
            linked[unit, to] = 1
            edge[unit, ++edgeCount[unit]] = to
        }
        if (inc !~ /\//) continue              # a neighbour or a generated file
        tf = floorOf(inc)
        if (allowed(file, inc, ff, tf) || ((file " " inc) in excepted)) continue
        printf "%s:%d: includes %s (%s may not include %s)\n", file, lineNo, inc, ff, tf
        bad = 1
    }
    close(file)
}
END {
    if (bad)
        print "check-floors: an include goes up a floor; see docs/architecture.md, \"Floors\"" > "/dev/stderr"
    floorsBad = bad
    depth = 0
    for (u in units)
        if (state[u] == 0)
            visit(u)
    if (bad && !floorsBad)
        print "check-floors: a folder includes itself round in a loop; see docs/architecture.md, \"Floors\"" > "/dev/stderr"
    exit bad
}'
