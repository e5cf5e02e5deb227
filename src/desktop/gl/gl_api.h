// The OpenGL API as each target offers it: libepoxy's loader for desktop OpenGL 3.3, the
// system's OpenGL ES 3.0 header in the browser (WebGL2). The code of this folder keeps to the
// functions both have.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
