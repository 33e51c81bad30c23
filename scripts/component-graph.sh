#!/usr/bin/env bash
# Draws the graph of the project's build targets, the components and the programs on
# them, into docs/images/component-graph.png (and its .dot beside it), from CMake's
# own view of the build. Needs graphviz (Debian: graphviz).
#
#   scripts/component-graph.sh [BUILD_DIR]     (default: build/graph, configured here)
set -euo pipefail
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

# Without CMake's legend; components as boxes, programs as ellipses, the lowest layer
# at the bottom, every arrow pointing down to what it uses.
awk '
  /^subgraph clusterLegend/ { skip = 1 }
  skip && /^}/ { skip = 0; next }
  skip { next }
  /^digraph/ { print; print "  node [ fontname = \"Helvetica\", fontsize = 12 ];"; next }
  { gsub(/shape = octagon/, "shape = box, style = rounded"); gsub(/shape = egg/, "shape = ellipse"); print }
' "$work/graph.dot" > docs/images/component-graph.dot
dot -Tpng -Gdpi=96 docs/images/component-graph.dot -o docs/images/component-graph.png
echo "docs/images/component-graph.png"
