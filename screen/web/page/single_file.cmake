# Makes the page one HTML file with its style, its script and the module (embedded in the
# module's script) inside, for opening from a disk where browsers load no other files.
# cmake -DPAGE_DIR=... -DMODULE_SCRIPT=... -DOUTPUT=... -P single_file.cmake
file(READ ${PAGE_DIR}/index.html page)
file(READ ${PAGE_DIR}/page.css style)
file(READ ${PAGE_DIR}/page.js page_script)
file(READ ${MODULE_SCRIPT} module_script)
# A script may not hold the text that would end its element early.
string(REPLACE "</script" "<\\/script" page_script "${page_script}")
string(REPLACE "</script" "<\\/script" module_script "${module_script}")

# No manifest, icons, preloads or service worker: none of them works from a disk. The style
# and scripts are inline now, which the page's policy must allow.
string(REGEX REPLACE "<link rel=\"(manifest|icon|apple-touch-icon|preload)\"[^>]*>\n" "" page "${page}")
string(REPLACE "style-src 'self'" "style-src 'unsafe-inline'" page "${page}")
# The module's script fetches the module from the data: address it is embedded in; a data:
# address reaches no server, so allowing it lets nothing more out.
string(REPLACE "connect-src 'self'" "connect-src 'self' data:" page "${page}")
string(REPLACE "<link rel=\"stylesheet\" href=\"page.css\">" "<style>\n${style}</style>" page "${page}")
string(REPLACE "<script src=\"page.js\"></script>" "<script>\n${page_script}</script>" page "${page}")
string(REPLACE "<script src=\"kvr-trainer.js\"></script>" "<script>\n${module_script}</script>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
