# Fails the build when the module's two files, the script and the wasm, come to more than the
# page's download bar together: the page must load fast on a slow network.
# Usage: cmake -DSCRIPT=kvr-trainer.js -DWASM=kvr-trainer.wasm -DLIMIT=150000 -P check_size.cmake
foreach(file SCRIPT WASM)
  if(NOT EXISTS "${${file}}")
    message(FATAL_ERROR "check_size: no file ${${file}}")
  endif()
  file(SIZE "${${file}}" ${file}_SIZE)
endforeach()
math(EXPR total "${SCRIPT_SIZE} + ${WASM_SIZE}")
if(total GREATER LIMIT)
  message(FATAL_ERROR "The module is ${total} bytes (wasm ${WASM_SIZE} + script ${SCRIPT_SIZE}), "
    "over the page's bar of ${LIMIT} bytes.")
endif()
message(STATUS "The module is ${total} bytes (wasm ${WASM_SIZE} + script ${SCRIPT_SIZE}), "
  "under the bar of ${LIMIT}.")
