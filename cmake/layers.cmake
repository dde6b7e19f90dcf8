# Layers the build enforces. The arrows between the libraries are their link lines, written
# once in each folder's CMakeLists.txt: a target may include the headers of the libraries it
# links and of what they link publicly, and nothing else of the project. Before a target
# compiles, cmake/layer_check.cmake reads its #include lines (and those of its own headers)
# and fails the build at the first include of a header from a library outside them, naming
# the file, the line and the libraries the target may use.

# Notes a target of the project for the check (tablefootball_target calls it).
function(tablefootball_layer_target target)
  set_property(GLOBAL APPEND PROPERTY tablefootball_layer_targets ${target})
endfunction()

# The project's libraries that `target` may use: those it links, and those they link publicly,
# all the way down. Private links of a library ($<LINK_ONLY:...>) are its own business.
function(tablefootball_layer_reach target out)
  get_target_property(links ${target} LINK_LIBRARIES)
  set(reach "")
  set(queue "")
  foreach(link IN LISTS links)
    if(TARGET ${link})
      list(APPEND queue ${link})
    endif()
  endforeach()
  while(queue)
    list(POP_FRONT queue next)
    if(next IN_LIST reach)
      continue()
    endif()
    list(APPEND reach ${next})
    get_target_property(publicLinks ${next} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS publicLinks)
      if(TARGET ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# The source files of a target, as absolute paths.
function(tablefootball_layer_sources target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|h)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
    list(APPEND files ${source})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Gives every noted target its check, run as part of its build. Called once, after every
# target is defined.
function(tablefootball_check_layers)
  get_property(targets GLOBAL PROPERTY tablefootball_layer_targets)
  set(layerDir ${CMAKE_BINARY_DIR}/layers)
  # Which library owns a header: the library whose sources are beside it.
  set(owners "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY")
      tablefootball_layer_sources(${target} sources)
      string(APPEND owners "set(layer_sources_${target} \"${sources}\")\n")
      list(APPEND libraries ${target})
    endif()
  endforeach()
  # written only when they change, so that a new configure runs no check again by itself
  file(CONFIGURE OUTPUT ${layerDir}/libraries.cmake CONTENT "set(layer_libraries \"${libraries}\")\n${owners}" @ONLY)
  foreach(target IN LISTS targets)
    tablefootball_layer_sources(${target} sources)
    if(NOT sources)
      continue()
    endif()
    tablefootball_layer_reach(${target} reach)
    file(CONFIGURE OUTPUT ${layerDir}/${target}.cmake
      CONTENT "set(layer_target ${target})\nset(layer_files \"${sources}\")\nset(layer_reach \"${reach}\")\n" @ONLY)
    add_custom_command(
      OUTPUT ${layerDir}/${target}.checked
      COMMAND ${CMAKE_COMMAND} -DTARGET_FILE=${layerDir}/${target}.cmake -DLIBRARIES_FILE=${layerDir}/libraries.cmake
              -DSOURCE_ROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${layerDir}/${target}.checked
              -DDEPFILE=${layerDir}/${target}.d
              -P ${PROJECT_SOURCE_DIR}/cmake/layer_check.cmake
      DEPENDS ${PROJECT_SOURCE_DIR}/cmake/layer_check.cmake ${layerDir}/${target}.cmake ${layerDir}/libraries.cmake
              ${sources}
      DEPFILE ${layerDir}/${target}.d
      COMMENT "Checking the includes of ${target} against its layer"
      VERBATIM)
    add_custom_target(${target}_layers DEPENDS ${layerDir}/${target}.checked)
    add_dependencies(${target} ${target}_layers)
  endforeach()
endfunction()
