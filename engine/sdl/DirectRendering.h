#pragma once
// Whether a window's display can give OpenGL a GPU at all, and what OpenGL is.

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/sdl/RendererChoice.h"

namespace engine::sdl {

/// On X11, whether the window's display offers direct rendering: the DRI3 or
/// DRI2 extension, or NVIDIA's own NV-GLX. Without any of them OpenGL can only
/// be a software rasteriser, so there is no need to load it to read its name.
/// None where this cannot be told (another video driver).
/// @code
/// if (engine::sdl::offersDirectRendering(window) == false) { /* software renderer */ }
/// @endcode
[[nodiscard]] std::optional<bool> offersDirectRendering(SDL_Window* window);

/// On Windows, the primary display adapter as the system names it, which
/// costs no drawing context (Direct3D's first device takes a few hundred
/// milliseconds under Wine); none elsewhere, or where the system names none.
/// @code
/// if (auto adapter = engine::sdl::displayAdapter()) { /* adapter->name, adapter->hardwareId */ }
/// @endcode
[[nodiscard]] std::optional<DisplayAdapter> displayAdapter();

/// The renderer string (GL_RENDERER) of the OpenGL context current on this
/// thread, such as "llvmpipe (LLVM 15.0.6, 256 bits)"; empty without one.
[[nodiscard]] std::string currentGlRenderer();

}  // namespace engine::sdl
