# Fails when a source of the game includes a folder above its own: every folder may include only
# its own and the folders below it. Run with -DSOURCE_DIR=<root> -DSTAMP=<file> and
# -DLAYERS=<layers from the bottom, "|" between layers, " " between the folders of one>.
string(REPLACE "|" ";" layers "${LAYERS}")

set(rank 0)
foreach(layer IN LISTS layers)
  string(REPLACE " " ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    set(rank_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

set(problems "")
string(REPLACE " " ";" folders "${layers}")
foreach(folder IN LISTS folders)
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" used "${line}")
      if(used STREQUAL folder OR NOT DEFINED rank_${used})
        continue()
      endif()
      if(NOT rank_${used} LESS rank_${folder})
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        string(APPEND problems "  ${name}: ${line} (${used}/ is not below ${folder}/)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  string(JOIN " <- " order ${layers})
  message(FATAL_ERROR "A folder includes one that is not below it:\n${problems}"
          "The order, from the bottom: ${order}")
endif()
file(TOUCH "${STAMP}")
