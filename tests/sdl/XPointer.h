#pragma once
// The pointer of the X server named by DISPLAY, moved by the server itself,
// so that the moves reach a window as a real mouse's do. Kept apart from the
// tests because Xlib's headers define names such as None and Bool.

#include <memory>

namespace sdltest {

/// A connection to the X server that moves its pointer over its one top-level window.
class XPointer {
public:
    /// Connects to the server named by DISPLAY.
    XPointer();
    ~XPointer();
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    /// Whether the server could be reached and has a top-level window.
    [[nodiscard]] bool isReady() const;
    /// Moves the pointer to (`x`, `y`) in the window's pixels and sends the request at once.
    void moveTo(int x, int y);

private:
    struct Connection;
    std::unique_ptr<Connection> m_x;
};

}  // namespace sdltest
