# SDL2 and Dear ImGui for the browser build, from what scripts/web_deps.sh prepared under
# TRELVANE_WEB_DEPS: SDL2 built for the web, and Dear ImGui compiled here from its sources.
set(web_sdl2 ${TRELVANE_WEB_DEPS}/sdl2)
set(web_imgui ${TRELVANE_WEB_DEPS}/imgui)
if(NOT EXISTS ${web_sdl2}/lib/libSDL2.a OR NOT EXISTS ${web_imgui}/imgui.cpp)
  message(FATAL_ERROR "The web build needs SDL2 and Dear ImGui under ${TRELVANE_WEB_DEPS}: run scripts/web.sh")
endif()

add_library(trelvane_web_sdl2 STATIC IMPORTED)
set_target_properties(trelvane_web_sdl2 PROPERTIES IMPORTED_LOCATION ${web_sdl2}/lib/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES ${web_sdl2}/include/SDL2)

add_library(trelvane_web_imgui STATIC
  ${web_imgui}/imgui.cpp ${web_imgui}/imgui_draw.cpp ${web_imgui}/imgui_tables.cpp
  ${web_imgui}/imgui_widgets.cpp ${web_imgui}/backends/imgui_impl_sdl.cpp
  ${web_imgui}/backends/imgui_impl_opengl3.cpp ${web_imgui}/misc/cpp/imgui_stdlib.cpp)
# The same include layout as Debian's libimgui-dev: <imgui.h>, <backends/...>, <misc/...>.
target_include_directories(trelvane_web_imgui SYSTEM PUBLIC ${web_imgui} ${web_imgui}/misc/cpp)
target_compile_definitions(trelvane_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(trelvane_web_imgui PUBLIC trelvane_web_sdl2)

# Debian's libstb carries the stb implementations natively; here they are compiled once.
file(WRITE ${CMAKE_BINARY_DIR}/stb_implementation.c [=[
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
]=])
enable_language(C)
add_library(trelvane_web_stb STATIC ${CMAKE_BINARY_DIR}/stb_implementation.c)
target_include_directories(trelvane_web_stb SYSTEM PUBLIC ${TRELVANE_WEB_DEPS}/include)

add_library(trelvane_desktop_deps INTERFACE)
target_link_libraries(trelvane_desktop_deps INTERFACE trelvane_web_imgui trelvane_web_sdl2 trelvane_web_stb)
# stb is header-only; web_deps.sh links Debian's copy in, away from the host's other headers.
target_include_directories(trelvane_desktop_deps SYSTEM INTERFACE ${TRELVANE_WEB_DEPS}/include)
