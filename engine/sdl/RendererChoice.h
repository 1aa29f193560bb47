#pragma once
// Which SDL renderer draws the window.

#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

/// The two ways of drawing: SDL's software renderer, or its accelerated (OpenGL) one.
enum class RendererKind { Software, Accelerated };

/// The renderer to use: the one asked for, else the cheaper one for this
/// machine. Where OpenGL is only a software rasteriser (its renderer string
/// names llvmpipe, softpipe, SwiftShader or a software rasterizer), or there is
/// no OpenGL at all (an empty string), SDL's software renderer draws a 2D frame
/// for less; any other OpenGL renderer is a real GPU.
/// @code
/// auto kind = engine::sdl::chooseRenderer(std::nullopt, "llvmpipe (LLVM 15.0.6, 256 bits)");  // Software
/// @endcode
[[nodiscard]] RendererKind chooseRenderer(std::optional<RendererKind> asked, std::string_view glRenderer);

/// "software" or "accelerated".
[[nodiscard]] const char* rendererName(RendererKind kind);

/// Parses "software" or "accelerated".
[[nodiscard]] std::optional<RendererKind> parseRendererName(std::string_view name);

}  // namespace engine::sdl
