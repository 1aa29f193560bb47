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

/// The display adapter as the system names it before any drawing context
/// exists: on Windows, the primary display device's description and its
/// hardware id.
struct DisplayAdapter {
    std::string name;        ///< e.g. "NVIDIA GeForce RTX 3060"
    std::string hardwareId;  ///< e.g. "PCI\\VEN_10DE&DEV_2504&SUBSYS_...", the vendor after VEN_
};

/// The renderer to use for a display adapter, known before any context is
/// made: the one asked for, else the software renderer where the adapter
/// draws on the processor (its vendor is Microsoft's, 1414, as for a virtual
/// machine's display; or 0000, an adapter Wine knows nothing of, as on an X
/// display without a GPU; or it is Windows' basic display adapter, a GPU
/// without its maker's driver, or basic render driver; or its name is a
/// software rasteriser's), else the accelerated one, which draws with the
/// GPU, as it does where the hardware id names no vendor at all.
/// @code
/// auto kind = engine::sdl::chooseRendererForAdapter(std::nullopt, {"Wine Adapter", "PCI\\VEN_0000&DEV_0000"});
/// @endcode
[[nodiscard]] RendererKind chooseRendererForAdapter(std::optional<RendererKind> asked, const DisplayAdapter& adapter);

/// "software" or "accelerated".
[[nodiscard]] const char* rendererName(RendererKind kind);

/// Parses "software" or "accelerated".
[[nodiscard]] std::optional<RendererKind> parseRendererName(std::string_view name);

}  // namespace engine::sdl
