// The renderer follows the display adapter's name before any context, and the
// OpenGL renderer string once OpenGL runs, unless one is asked for.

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

TEST(RendererChoice, AnAdapterThatDrawsOnTheProcessorPicksTheSoftwareRendererBeforeAnyContext) {
    const struct {
        const char* name;
        const char* hardwareId;
        RendererKind expected;
    } cases[] = {
        // Wine on an X display whose GPU it does not know.
        {"Wine Adapter", "PCI\\VEN_0000&DEV_0000&SUBSYS_00000000&REV_00", RendererKind::Software},
        // Microsoft's own: a virtual machine's display, a remote session, the render-only driver.
        {"Microsoft Hyper-V Video", "VMBUS\\{DA0A7802-E377-4AAC-8E77-0558EB1073F8}\\VEN_1414", RendererKind::Software},
        {"Microsoft Remote Display Adapter", "pci\\ven_1414&dev_008c", RendererKind::Software},
        {"Microsoft Basic Render Driver", "ROOT\\BasicRender", RendererKind::Software},
        // A GPU without its maker's driver: Windows draws it on the processor.
        {"Microsoft Basic Display Adapter", "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462", RendererKind::Software},
        // Wine over Mesa's software Vulkan, which names itself.
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "PCI\\VEN_10005&DEV_0000", RendererKind::Software},
        // GPUs with their makers' drivers, on Windows or as Wine names them.
        {"NVIDIA GeForce RTX 3060", "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1", RendererKind::Accelerated},
        {"Intel(R) UHD Graphics 620", "PCI\\VEN_8086&DEV_5917&SUBSYS_07A01028&REV_07", RendererKind::Accelerated},
        {"AMD Radeon RX 6600", "PCI\\VEN_1002&DEV_73FF", RendererKind::Accelerated},
        {"VMware SVGA 3D", "PCI\\VEN_15AD&DEV_0405", RendererKind::Accelerated},
        // A vendor id that is no id, or none at all: nothing says there is no GPU, so one is tried.
        {"Some Adapter", "PCI\\VEN_00&DEV_0000", RendererKind::Accelerated},
        {"Some Adapter", "PCI\\VEN_ZZZZ&DEV_0000", RendererKind::Accelerated},
        {"Some Adapter", "", RendererKind::Accelerated},
        {"", "", RendererKind::Accelerated},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::sdl::chooseRendererForAdapter(std::nullopt, {c.name, c.hardwareId}), c.expected)
            << c.name << " / " << c.hardwareId;
    }
}

TEST(RendererChoice, TheOneAskedForWinsWhateverOpenGLIs) {
    for (const char* gl : {"llvmpipe (LLVM 15.0.6, 256 bits)", "NVIDIA GeForce RTX 3060/PCIe/SSE2", ""}) {
        for (RendererKind kind : {RendererKind::Software, RendererKind::Accelerated}) {
            EXPECT_EQ(engine::sdl::chooseRenderer(kind, gl), kind) << gl;
            EXPECT_EQ(engine::sdl::parseRendererName(engine::sdl::rendererName(kind)), kind);
        }
    }
    for (const engine::sdl::DisplayAdapter& adapter :
         {engine::sdl::DisplayAdapter{"Wine Adapter", "PCI\\VEN_0000&DEV_0000"},
          engine::sdl::DisplayAdapter{"NVIDIA GeForce RTX 3060", "PCI\\VEN_10DE&DEV_2504"}}) {
        for (RendererKind kind : {RendererKind::Software, RendererKind::Accelerated}) {
            EXPECT_EQ(engine::sdl::chooseRendererForAdapter(kind, adapter), kind) << adapter.name;
        }
    }
    EXPECT_EQ(engine::sdl::parseRendererName("opengl"), std::nullopt);
    EXPECT_EQ(engine::sdl::parseRendererName(""), std::nullopt);
}

}  // namespace
