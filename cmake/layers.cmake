# One library per source folder, stacked one way.
#
#   plenquor_layer(<folder> [DEPS <libraries below>...] [LIBS <outside libraries, private>...]
#                  [EXCLUDE <file names in the folder that are not part of the library>...])
#
# builds <folder>/*.cpp into the library named like the folder with "/" as "_" (platform/ui ->
# platform_ui). Its headers are reachable as "<folder>/name.h" only through that library's own
# include root, a folder holding nothing but a link to <folder>; a library sees the roots of what
# it links and nothing else, so a file including a folder above its own does not compile. A folder
# without sources yet gives an interface library, so the line that declares it never changes.
function(plenquor_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "DEPS;LIBS;EXCLUDE")
  string(REPLACE "/" "_" target "${folder}")
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  foreach(name ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${folder}/${name}")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE plenquor_warnings ${ARG_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_LIBS})
  endif()
endfunction()
