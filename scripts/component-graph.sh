#!/usr/bin/env bash
# Draws the graph of the project's build targets, the components and the programs on
# them, into docs/images/component-graph.png (and its .dot beside it), from CMake's
# own view of the build. The picture needs graphviz (Debian: graphviz); the .dot alone
# does not, which is all scripts/check-structure.sh asks for.
#
#   scripts/component-graph.sh [BUILD_DIR]              (default: build/graph, configured here)
#   scripts/component-graph.sh --dot FILE [BUILD_DIR]   only the .dot, into FILE
set -euo pipefail

dot_only=
if [[ "${1:-}" == "--dot" ]]; then
  dot_only=$(realpath -m "$2")
  shift 2
fi
cd "$(dirname "$0")/.."

build=${1:-build/graph}
cmake -S . -B "$build" -DMARKVELL_TESTS=OFF > /dev/null
# Read by cmake --graphviz from the build directory: targets of ours only, no tests.
cat > "$build/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_GRAPH_NAME "Markvell")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_CUSTOM_TARGETS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "markvell-warnings;markvell-sanitizers;markvell-make-images;test_.*;markvell-test-support")
OPTIONS
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cmake --graphviz="$work/graph.dot" . > /dev/null)

# Nodes by their target names and every line sorted, so the file depends only on the
# targets and their links, not on the order CMake walks them in: a new component adds
# its own lines and leaves the others as they were. Without CMake's legend; components
# as boxes, programs as ellipses, every arrow pointing down to what it uses (dotted from
# a program).
awk '
  /^subgraph clusterLegend/ { skip = 1 }
  skip && /^}/ { skip = 0; next }
  skip { next }
  match($0, /^ *"node[0-9]+" \[ label = "[^"]*", shape = [a-z]+ \];/) {
    split($0, q, "\"")
    name[q[2]] = q[4]
    shape = ($0 ~ /shape = egg/) ? "shape = ellipse" : "shape = box, style = rounded"
    nodes[q[4]] = shape
    next
  }
  /^ *"node[0-9]+" -> "node[0-9]+"/ {
    split($0, q, "\"")
    edges[++count] = q[2] SUBSEP q[4] SUBSEP (($0 ~ /style = dotted/) ? " [ style = dotted ]" : "")
  }
  END {
    for (n in nodes) printf "1\t  \"%s\" [ %s ];\n", n, nodes[n]
    for (i = 1; i <= count; i++) {
      split(edges[i], e, SUBSEP)
      printf "2\t  \"%s\" -> \"%s\"%s;\n", name[e[1]], name[e[2]], e[3]
    }
  }
' "$work/graph.dot" > "$work/lines"
{
  echo 'digraph "Markvell" {'
  echo '  node [ fontname = "Helvetica", fontsize = 12 ];'
  LC_ALL=C sort "$work/lines" | cut -f2-
  echo '}'
} > "$work/component-graph.dot"

if [[ -n "$dot_only" ]]; then
  cp "$work/component-graph.dot" "$dot_only"
  exit 0
fi
cp "$work/component-graph.dot" docs/images/component-graph.dot
dot -Tpng -Gdpi=96 docs/images/component-graph.dot -o docs/images/component-graph.png
echo "docs/images/component-graph.png"
