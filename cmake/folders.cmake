# One static library per folder of the source tree, and the checks that keep their order.

# morupo_folder(<folder> [USES <folder>...] [LINKS <target>...] [EXCLUDE <file>...] [PIC])
# makes morupo_<folder> from the folder's sources, linked with the libraries of the folders it
# USES (each below it) and the other targets it LINKS. Beside it stands a link check: an executable
# that takes every object of the library and nothing but what the library itself links, so a call
# into a folder that is not below this one leaves a symbol undefined and the build fails.
function(morupo_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PIC" "" "USES;LINKS;EXCLUDE")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/${excluded})
  endforeach()
  add_library(morupo_${folder} STATIC ${sources})
  target_include_directories(morupo_${folder} PUBLIC ${CMAKE_SOURCE_DIR})
  list(TRANSFORM arg_USES PREPEND morupo_)
  target_link_libraries(morupo_${folder} PUBLIC ${arg_USES} ${arg_LINKS})
  add_dependencies(morupo_${folder} morupo_layers)
  if(arg_PIC)
    set_target_properties(morupo_${folder} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  # Qt's meta-object code, for the folders that have QObjects.
  set_target_properties(morupo_${folder} PROPERTIES AUTOMOC ON)
  set_property(GLOBAL APPEND PROPERTY MORUPO_FOLDER_SOURCES_${folder} ${sources})

  add_executable(morupo_${folder}_link_check ${CMAKE_SOURCE_DIR}/cmake/link_check.cpp)
  target_link_libraries(morupo_${folder}_link_check PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,morupo_${folder}>")
  set_target_properties(morupo_${folder}_link_check PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_checks)
endfunction()

# morupo_layer_check(<layer>...): the folders from the bottom up, folders of one layer in one
# quoted list; fails the build when a source includes a header of a folder that is not below its
# own. Every folder's library waits for it.
function(morupo_layer_check)
  set(folders "")
  foreach(layer IN LISTS ARGN)
    string(REPLACE " " ";" members "${layer}")
    list(APPEND folders ${members})
  endforeach()
  set(watched "")
  foreach(folder IN LISTS folders)
    list(APPEND watched ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${watched})
  string(REPLACE ";" "|" layers "${ARGN}")
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.stamp
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${CMAKE_BINARY_DIR}/layers.stamp
            "-DLAYERS=${layers}" -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking the order of the folders" VERBATIM)
  add_custom_target(morupo_layers DEPENDS ${CMAKE_BINARY_DIR}/layers.stamp)
endfunction()
