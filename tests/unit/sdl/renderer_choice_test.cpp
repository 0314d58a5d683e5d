/*
 * Checks that an OpenGL renderer which draws on the processor can be told from one backed by a GPU
 * by its name string alone.
 */
#include "screen/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererChoice, OpenGlDrawnOnTheProcessorIsKnownByItsName) {
    // The word LLVM proves nothing: the llvmpipe row and the AMD row both carry "LLVM 15.0.6", and
    // just the first is emulated.
    const struct {
        const char* name;
        bool emulated;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 SWRAST", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) UHD Graphics)", false},  // a host's GPU behind a virtual machine
        {"", false},                               // no answer: keep OpenGL
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screen::sdl::is_emulated_opengl(c.name), c.emulated);
    }
}

}  // namespace
