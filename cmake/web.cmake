# The browser build (emscripten). The libraries come from scripts/setup-web.sh, which cross-builds
# them from Debian's source packages; the web preset points CMake at them.

# The satellites built static name their targets with a "-static" suffix.
foreach(lib SDL2_ttf SDL2_mixer SDL2_image)
  if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# The game throws and catches (JSON parsing, file errors): native wasm exceptions are far smaller
# and faster than emscripten's JavaScript emulation, and every current browser has them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The standard library here has only <experimental/coroutine>; newer clangs call it deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Node 20's built-in fetch makes the generated loader take the browser's path for reading the .wasm.
find_program(PLENQUOR_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${PLENQUOR_NODE};--no-experimental-fetch")
set(PLENQUOR_NODE_COMMAND "${PLENQUOR_NODE} --no-experimental-fetch")

# Programs run by node see the real file system (assets, test folders, the data folder), and
# return their exit code.
set(PLENQUOR_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node)

function(plenquor_web_targets)
  # The same program as the desktop's, for whole-program runs under node (headless only).
  add_executable(plenquor_node app/main.cpp)
  target_link_libraries(plenquor_node PRIVATE plenquor_app plenquor_warnings)
  target_compile_definitions(plenquor_node PRIVATE PLENQUOR_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
  target_link_options(plenquor_node PRIVATE ${PLENQUOR_NODE_LINK_OPTIONS})
endfunction()

# Under node the tests have no threads, sockets of their own or child processes: the tests of the
# desktop's HTTP client, which serve answers from a thread, stay out (by what they include).
function(plenquor_web_test_sources var)
  set(kept)
  foreach(src ${${var}})
    file(STRINGS ${src} serves REGEX "loopback_server\\.h|httplib\\.h")
    if(NOT serves)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
