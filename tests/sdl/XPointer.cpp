/*
 * Opens its own connection to the X server, picks the topmost child of the root window once, in
 * the constructor, and later warps the pointer relative to it. That window must exist before the
 * object is made, since the tree is not queried again.
 */
#include "XPointer.h"

#include <X11/Xlib.h>

namespace sdltest {

struct XPointer::Connection {
    Display* display = nullptr;
    Window window = 0;
};

XPointer::XPointer() : m_x(std::make_unique<Connection>()) {
    m_x->display = XOpenDisplay(nullptr);
    if (m_x->display == nullptr) {
        return;
    }
    Window root = DefaultRootWindow(m_x->display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // XQueryTree lists the children from bottom to top, so the last is the topmost.
    if (XQueryTree(m_x->display, root, &root, &parent, &children, &count) != 0 && count > 0) {
        m_x->window = children[count - 1];
    }
    if (children != nullptr) {
        XFree(children);
    }
}

XPointer::~XPointer() {
    if (m_x->display != nullptr) {
        XCloseDisplay(m_x->display);
    }
}

bool XPointer::isReady() const {
    return m_x->display != nullptr && m_x->window != 0;
}

void XPointer::moveTo(int x, int y) {
    if (!isReady()) {
        return;
    }
    XWarpPointer(m_x->display, None, m_x->window, 0, 0, 0, 0, x, y);
    XFlush(m_x->display);
}

}  // namespace sdltest
