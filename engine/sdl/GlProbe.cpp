/*
 * Forks a child that creates the GL context and sends the renderer string back through a pipe, so
 * the driver is loaded only in the child. start() leaves the read end and the child's pid in the
 * object; getRenderer() reads until end of file, then closes the pipe, reaps the child and keeps
 * the answer for later calls. If getRenderer() was not called, the destructor does that cleanup.
 */
#include "engine/sdl/GlProbe.h"

#include <SDL.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::sdl {
namespace {

constexpr int kTimeoutMs = 5000;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string rendererHere() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return {};
    }
    std::string name;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window != nullptr) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            using GetString = const unsigned char* (*)(unsigned);
            if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
                if (const unsigned char* s = get(kGlRenderer)) {
                    name = reinterpret_cast<const char*>(s);
                }
            }
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
    return name;
}

}  // namespace

GlProbe::~GlProbe() {
    if (m_fd >= 0) {
        close(m_fd);
    }
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

void GlProbe::start() {
    int fds[2];
    // A second call while a child is running does nothing, so its pid and pipe are not
    // overwritten.
    if (m_pid > 0 || pipe(fds) != 0) {
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string name = rendererHere();
        const ssize_t written = write(fds[1], name.data(), name.size());
        // The child leaves at once: no exit handlers, no SDL shutdown, nothing of the parent's torn down.
        _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    // The parent must drop its own write end, or read() would not report end of file once the
    // child exits.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    m_pid = pid;
    m_fd = fds[0];
}

std::string GlProbe::getRenderer() {
    if (m_fd < 0) {
        return m_answer;
    }
    pollfd p{m_fd, POLLIN, 0};
    char buffer[256];
    for (;;) {
        // The limit applies to each wait, not to the whole loop.
        if (poll(&p, 1, kTimeoutMs) <= 0) {
            break;
        }
        const ssize_t n = read(m_fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        m_answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(m_fd);
    m_fd = -1;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
    return m_answer;
}

}  // namespace engine::sdl
