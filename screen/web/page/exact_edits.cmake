# For the scripts that make a site's file from another: an edit that finds nothing to change,
# after a file was reformatted, fails the build instead of leaving the file as it was.

# replace_once(VARIABLE WHAT WITH): WHAT, which must stand exactly once in VARIABLE, replaced.
function(replace_once variable what with)
  string(REPLACE "${what}" "" rest "${${variable}}")
  string(LENGTH "${${variable}}" before)
  string(LENGTH "${rest}" after)
  string(LENGTH "${what}" length)
  math(EXPR removed "${before} - ${after}")
  if(length EQUAL 0 OR NOT removed EQUAL length)
    message(FATAL_ERROR "${EDITED}: not once in it, as the build expects: ${what}")
  endif()
  string(REPLACE "${what}" "${with}" edited "${${variable}}")
  set(${variable} "${edited}" PARENT_SCOPE)
endfunction()
