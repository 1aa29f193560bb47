// The renderer follows the OpenGL renderer string, unless one is asked for.

#include <gtest/gtest.h>

#include "engine/sdl/RendererChoice.h"

namespace {

using engine::sdl::RendererKind;

TEST(RendererChoice, SoftwareRasterisersAndNoOpenGLPickTheSoftwareRenderer) {
    const struct {
        const char* gl;
        RendererKind expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
        {"softpipe", RendererKind::Software},
        {"Google SwiftShader", RendererKind::Software},
        {"SwiftShader Device (Subzero)", RendererKind::Software},
        {"Mesa X11 Software Rasterizer", RendererKind::Software},
        {"LLVMPIPE", RendererKind::Software},
        {"", RendererKind::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererKind::Accelerated},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", RendererKind::Accelerated},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", RendererKind::Accelerated},
        {"virgl", RendererKind::Accelerated},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::sdl::chooseRenderer(std::nullopt, c.gl), c.expected) << c.gl;
    }
}

TEST(RendererChoice, TheOneAskedForWinsWhateverOpenGLIs) {
    for (const char* gl : {"llvmpipe (LLVM 15.0.6, 256 bits)", "NVIDIA GeForce RTX 3060/PCIe/SSE2", ""}) {
        for (RendererKind kind : {RendererKind::Software, RendererKind::Accelerated}) {
            EXPECT_EQ(engine::sdl::chooseRenderer(kind, gl), kind) << gl;
            EXPECT_EQ(engine::sdl::parseRendererName(engine::sdl::rendererName(kind)), kind);
        }
    }
    EXPECT_EQ(engine::sdl::parseRendererName("opengl"), std::nullopt);
    EXPECT_EQ(engine::sdl::parseRendererName(""), std::nullopt);
}

}  // namespace
