#include "engine/sdl/DirectRendering.h"

#include <SDL_syswm.h>

// Only an X11 display is asked; the library loader is needed for that alone.
#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

#ifdef _WIN32
#include <windows.h>

#include <string_view>

#include "engine/core/Utf16.h"
#endif

namespace engine::sdl {

std::optional<bool> offersDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    // SDL has loaded libX11 for its video; the function is looked up there, so
    // that the build needs no X11 library of its own.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) {
        return std::nullopt;
    }
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    const auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    std::optional<bool> offers;
    if (query != nullptr) {
        offers = false;
        for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
            int opcode = 0;
            int event = 0;
            int error = 0;
            if (query(info.info.x11.display, extension, &opcode, &event, &error) != 0) {
                offers = true;
            }
        }
    }
    dlclose(x11);
    return offers;
#else
    (void)window;
    return std::nullopt;
#endif
}

#ifdef _WIN32
namespace {

std::string utf8(const wchar_t* text) {
    const std::wstring_view wide(text);
    return engine::toUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace
#endif

std::optional<DisplayAdapter> displayAdapter() {
#ifdef _WIN32
    // The device the desktop's first screen is on; else the first one there is.
    std::optional<DisplayAdapter> found;
    DISPLAY_DEVICEW device{};
    device.cb = sizeof(device);
    for (DWORD i = 0; ::EnumDisplayDevicesW(nullptr, i, &device, 0) != 0; ++i) {
        if (!found || (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0) {
            found = DisplayAdapter{utf8(device.DeviceString), utf8(device.DeviceID)};
        }
        if ((device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0) {
            break;
        }
        device = DISPLAY_DEVICEW{};
        device.cb = sizeof(device);
    }
    return found;
#else
    return std::nullopt;
#endif
}

std::string currentGlRenderer() {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get != nullptr ? get(kGlRenderer) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace engine::sdl
