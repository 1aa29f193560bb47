#pragma once
// Reading the OpenGL renderer string without loading OpenGL into the game.

#include <string>

namespace engine::sdl {

/// Asks a short-lived child process which OpenGL renderer this display offers
/// (the GL_RENDERER string, such as "llvmpipe (LLVM 15.0.6, 256 bits)"). The
/// child opens a hidden window with a GL context and exits; the game itself
/// never maps the GL driver, which costs tens of MiB even when it goes unused.
/// The child runs while the game starts up: start() early, getRenderer() when
/// the answer is needed.
/// @code
/// engine::sdl::GlProbe probe;
/// probe.start();
/// // ... open the window ...
/// const std::string gl = probe.getRenderer();  // empty: no OpenGL
/// @endcode
class GlProbe {
public:
    GlProbe() = default;
    ~GlProbe();
    GlProbe(const GlProbe&) = delete;
    GlProbe& operator=(const GlProbe&) = delete;

    /// Starts the child; call before SDL's video is set up in this process.
    void start();
    /// Waits (a few seconds at most) for the child's answer; empty when there is no OpenGL.
    [[nodiscard]] std::string getRenderer();

private:
    int m_pid = -1;
    int m_fd = -1;
    std::string m_answer;
};

}  // namespace engine::sdl
