# nlohmann's JSON library, header-only, from Debian's nlohmann-json3-dev. The browser build
# searches only emscripten's own system folders, and must never see all of /usr/include (its
# C and C++ headers are glibc's and libstdc++'s): it gets a folder of its own that holds
# nothing but a link to the library's headers. The native build uses the same folder, so
# both compile against the same copy.
find_path(TRELVANE_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT TRELVANE_JSON_HEADERS)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev "
                      "(scripts/bootstrap.sh)")
endif()
set(TRELVANE_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${TRELVANE_JSON_INCLUDE})
if(NOT EXISTS ${TRELVANE_JSON_INCLUDE}/nlohmann)
  file(CREATE_LINK ${TRELVANE_JSON_HEADERS}/nlohmann ${TRELVANE_JSON_INCLUDE}/nlohmann SYMBOLIC)
endif()
