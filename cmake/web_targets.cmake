# The two programs of the browser build.
#  trelvane_node: the headless app under node, reading and writing the host's files, so that
#                 the same scripts give the same dumps as the native build.
#  trelvane_web:  the page's program (WebGL2 through SDL2), with its fonts and settings
#                 preloaded; scripts/web.sh puts it together with the page's other files.
add_executable(trelvane_node app/main.cpp)
target_link_libraries(trelvane_node PRIVATE trelvane_app trelvane_warnings)
target_link_options(trelvane_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/node_environment.js")
set_property(TARGET trelvane_node APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/node_environment.js)

if(TRELVANE_HAVE_DESKTOP)
  add_executable(trelvane_web app/main_web.cpp)
  target_link_libraries(trelvane_web PRIVATE trelvane_app trelvane_desktop trelvane_warnings)
  set(web_exports _main _malloc _free _trelvane_run _trelvane_dump _trelvane_rect _trelvane_controls _trelvane_crowded _trelvane_keyboard_text
    _trelvane_keyboard_key _trelvane_longest_script _trelvane_longest_field_text
    _trelvane_field_text_refused _trelvane_step_name _trelvane_step _trelvane_captions
    _trelvane_open_problem _trelvane_problem_link_handed_on)
  list(JOIN web_exports "," web_exports)
  target_link_options(trelvane_web PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=[${web_exports}]"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS,IDBFS,addRunDependency,removeRunDependency]"
    "SHELL:--preload-file ${TRELVANE_WEB_DEPS}/fonts@/usr/share/fonts/truetype/dejavu"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data")
  set_target_properties(trelvane_web PROPERTIES OUTPUT_NAME trelvane SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  # The preloaded files are packed at link time: an edited links file must pack them again.
  set_property(TARGET trelvane_web APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/data/links.conf)
endif()
