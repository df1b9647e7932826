# The browser build (emscripten). The libraries come from scripts/setup-web.sh, which cross-builds
# them from Debian's source packages; the web preset points CMake at them.

# The web preset leaves PLENQUOR_WERROR off: the desktop compilers are the warning gate, and
# emscripten's clang warns about code they accept (missing braces in aggregate initialisers, say);
# its warnings still show in the build log.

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

# The two fonts the game draws with go into the page's data package (a browser has no system
# fonts); the renderer looks for them in the asset folder's "fonts/" first.
set(PLENQUOR_WEB_FONTS /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
  /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf)

function(plenquor_web_targets)
  # The same program as the desktop's, for whole-program runs under node (headless only).
  add_executable(plenquor_node app/main.cpp)
  target_link_libraries(plenquor_node PRIVATE plenquor_app plenquor_warnings)
  target_link_options(plenquor_node PRIVATE ${PLENQUOR_NODE_LINK_OPTIONS})

  # The page: build/web/page/ holds everything a web server needs to serve.
  set(page ${CMAKE_BINARY_DIR}/page)
  set_target_properties(plenquor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page})
  target_compile_definitions(plenquor PRIVATE PLENQUOR_BROWSER_PAGE)
  # "SHELL:" keeps CMake from folding the repeated --preload-file into one.
  set(data "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  foreach(font ${PLENQUOR_WEB_FONTS})
    get_filename_component(name ${font} NAME)
    list(APPEND data "SHELL:--preload-file ${font}@/assets/fonts/${name}")
  endforeach()
  target_link_options(plenquor PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
    -lidbfs.js "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','ccall']"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_plenquor_dump','_plenquor_point_of','_plenquor_page_visible']" ${data})
  # SDL's audio and main-loop code call these from JavaScript; the "$" names do not survive
  # target_link_options, so they go in as a plain property.
  set_property(TARGET plenquor APPEND_STRING PROPERTY LINK_FLAGS
    " -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']")
  # Relinks when the assets change.
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET plenquor APPEND PROPERTY LINK_DEPENDS ${asset_files} ${PLENQUOR_WEB_FONTS})
  foreach(file index.html page.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${page}/${file} COPYONLY)
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/assets/icon.svg ${page}/icon.svg COPYONLY)
endfunction()

# Under node the tests have no threads, sockets of their own or child processes: the tests of the
# desktop's HTTP client, which serve answers from a thread, stay out (by what they include).
# Tests that reach for Linux alone (mount namespaces, say) link with the missing calls left as
# stubs that stop the test if ever reached; they start processes too, so the run leaves them out.
set(PLENQUOR_WEB_TEST_LINK_OPTIONS ${PLENQUOR_NODE_LINK_OPTIONS} -sERROR_ON_UNDEFINED_SYMBOLS=0)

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
