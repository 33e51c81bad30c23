# Writes the user guide the program shows (Help > User Guide): the part of the README
# between its two guide markers, with the documents and pictures it points to, into
# DEST (doc/ beside the programs, or the installed doc directory).
#   cmake -DSOURCE=<repo> -DDEST=<dir> -P UserGuide.cmake
file(READ "${SOURCE}/README.md" readme)
string(FIND "${readme}" "<!-- The user guide the program shows" begin)
string(FIND "${readme}" "<!-- ... to here. -->" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "README.md has lost the markers of the user guide")
endif()
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${readme}" ${begin} ${length} guide)
# The README names the programs where a build leaves them (build/release/bin/markvell-sheet);
# the guide is read beside an installed program, whose commands are on the PATH.
string(REGEX REPLACE "build/([A-Za-z0-9_.-]+/)*bin/(markvell)" "\\2" guide "${guide}")
file(WRITE "${DEST}/manual.md" "# Markvell user guide\n\n${guide}")
file(GLOB documents "${SOURCE}/docs/*.md")
file(GLOB pictures "${SOURCE}/docs/images/*.png" "${SOURCE}/docs/images/*.jpg")
file(COPY ${documents} DESTINATION "${DEST}/docs")
file(COPY ${pictures} DESTINATION "${DEST}/docs/images")
