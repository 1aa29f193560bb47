#pragma once
// The application object that a platform creates and drives through its life cycle.

namespace engine {

/// Bits per channel and buffer of the drawing surface an application asks for.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

/// What a platform calls, in this order over a run: surface attributes, launch
/// finished once, then background and foreground in pairs any number of times.
class Application {
public:
    virtual ~Application() = default;
    /// The drawing surface to create.
    [[nodiscard]] virtual SurfaceAttributes getSurfaceAttributes() = 0;
    /// The surface exists; set up and run the first scene. True on success.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background.
    virtual void applicationDidEnterBackground() = 0;
    /// The app comes back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
