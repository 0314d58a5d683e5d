# Prints the build folder of a configure preset, as CMakePresets.json names it: scripts ask
# here instead of naming folders of their own.
# cmake -DPRESET=name -P build_folder.cmake
get_filename_component(top ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
file(READ ${top}/CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${i} name)
  if(name STREQUAL PRESET)
    string(JSON folder GET "${presets}" configurePresets ${i} binaryDir)
    string(REPLACE "\${sourceDir}" "${top}" folder "${folder}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${folder}")
    return()
  endif()
endforeach()
message(FATAL_ERROR "CMakePresets.json has no configure preset ${PRESET}")
