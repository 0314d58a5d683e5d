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
# and scripts are inline now, which the page's policy allows by their digests (below).
set(left_out "<link rel=\"(manifest|icon|apple-touch-icon|preload)\"[^>]*>\n")
string(REGEX MATCHALL "${left_out}" tags "${page}")
if(NOT tags)
  message(FATAL_ERROR "${EDITED}: no manifest, icon or preload tag to leave out")
endif()
string(REGEX REPLACE "${left_out}" "" page "${page}")
# The module's script fetches the module from the data: address it is embedded in; a data:
# address reaches no server, so allowing it lets nothing more out.
replace_once(page "connect-src 'self'" "connect-src 'self' data:")

# The base64 form of a digest given in hex, as a policy names a script by its digest.
function(hex_to_base64 hex variable)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(encoded "")
  set(at 0)
  while(at LESS length)
    # Three bytes (six hex digits) make four characters; the last group is padded with zeros
    # and its characters beyond the bytes given become '='.
    math(EXPR left "${length} - ${at}")
    if(left GREATER 6)
      set(left 6)
    endif()
    string(SUBSTRING "${hex}" ${at} ${left} group)
    while(left LESS 6)
      string(APPEND group "0")
      math(EXPR left "${left} + 1")
    endwhile()
    math(EXPR bits "0x${group}")
    math(EXPR given "(${length} - ${at}) / 2")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${bits} >> ${shift}) & 63")
      math(EXPR position "(18 - ${shift}) / 6")
      if(position GREATER given)
        string(APPEND encoded "=")
      else()
        string(SUBSTRING "${alphabet}" ${index} 1 char)
        string(APPEND encoded "${char}")
      endif()
    endforeach()
    math(EXPR at "${at} + 6")
  endwhile()
  set(${variable} "${encoded}" PARENT_SCOPE)
endfunction()

# Each style and script takes its tag's place; the contents go in last, so that what they say
# is not taken for the page's own tags.
set(inlined)
set(script_digests)
set(style_digests)
foreach(file IN LISTS files)
  if(file MATCHES "_worker\\.js$")
    # A worker's script starts from the site only, never from a disk: the page does without.
    continue()
  elseif(file MATCHES "\\.css$")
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
    string(SHA256 digest "\n${content}")
    hex_to_base64(${digest} digest)
    string(APPEND style_digests " 'sha256-${digest}'")
  else()
    # A script may not hold the text that would end its element early.
    string(REPLACE "</script" "<\\/script" content "${content}")
    replace_once(page "@inline ${file}@" "<script>\n${content}</script>")
    # The policy lets exactly these scripts run, named by their digests: a script put into
    # the page by anyone else does not.
    string(SHA256 digest "\n${content}")
    hex_to_base64(${digest} digest)
    string(APPEND script_digests " 'sha256-${digest}'")
  endif()
endforeach()
replace_once(page "script-src 'self'" "script-src${script_digests}")
replace_once(page "style-src 'self'" "style-src${style_digests}")
file(WRITE ${OUTPUT} "${page}")
