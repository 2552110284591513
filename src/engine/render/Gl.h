#pragma once

// The GL the renderer draws with: desktop OpenGL through libepoxy, and in the browser WebGL 2,
// which is OpenGL ES 3.0 without texture swizzles.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define TESSERA_GL_SWIZZLE 0
#else
#include <epoxy/gl.h>
#define TESSERA_GL_SWIZZLE 1
#endif

namespace tessera {

// Desktop GL and GLES name their shading languages in different version lines.
inline bool GlIsDesktop() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace tessera
