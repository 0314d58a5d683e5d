# Makes the page one HTML file with its style, its script and the module (embedded in the
# module's script) inside, for opening from a disk where browsers load no other files. Every
# file of the site is taken in (a style or script) or its tag left out (manifest, icons,
# preloads); a tag of the page that refers to a site's file in a form not known here fails
# the build.
# cmake -DPAGE_DIR=... -DFILES=a,b,... -DMODULE=name.js -DMODULE_SCRIPT=... -DOUTPUT=...
#       -P single_file.cmake
include(${CMAKE_CURRENT_LIST_DIR}/exact_edits.cmake)
set(EDITED ${PAGE_DIR}/index.html)
file(READ ${PAGE_DIR}/index.html page)
string(REPLACE "," ";" files "${FILES}")

# No manifest, icons, preloads or service worker: none of them works from a disk. The style
# and scripts are inline now, which the page's policy must allow.
set(left_out "<link rel=\"(manifest|icon|apple-touch-icon|preload)\"[^>]*>\n")
string(REGEX MATCHALL "${left_out}" tags "${page}")
if(NOT tags)
  message(FATAL_ERROR "${EDITED}: no manifest, icon or preload tag to leave out")
endif()
string(REGEX REPLACE "${left_out}" "" page "${page}")
replace_once(page "style-src 'self'" "style-src 'unsafe-inline'")
# The module's script fetches the module from the data: address it is embedded in; a data:
# address reaches no server, so allowing it lets nothing more out.
replace_once(page "connect-src 'self'" "connect-src 'self' data:")

# Each style and script takes its tag's place; the contents go in last, so that what they say
# is not taken for the page's own tags.
set(inlined)
foreach(file IN LISTS files)
  if(file MATCHES "\\.css$")
    replace_once(page "<link rel=\"stylesheet\" href=\"${file}\">" "@inline ${file}@")
  elseif(file MATCHES "\\.js$")
    replace_once(page "<script src=\"${file}\"></script>" "@inline ${file}@")
  else()
    continue()
  endif()
  list(APPEND inlined ${file})
endforeach()
foreach(file IN LISTS files)
  string(FIND "${page}" "\"${file}\"" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${EDITED}: a tag refers to ${file} in a form not known to ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()

foreach(file IN LISTS inlined)
  if(file STREQUAL MODULE)
    file(READ ${MODULE_SCRIPT} content)
  else()
    file(READ ${PAGE_DIR}/${file} content)
  endif()
  if(file MATCHES "\\.css$")
    replace_once(page "@inline ${file}@" "<style>\n${content}</style>")
  else()
    # A script may not hold the text that would end its element early.
    string(REPLACE "</script" "<\\/script" content "${content}")
    replace_once(page "@inline ${file}@" "<script>\n${content}</script>")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${page}")
