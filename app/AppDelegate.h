#pragma once
// The application object: the surface it asks for, the launch, the life cycle.

#include "engine/core/Application.h"

/// Launches the game on the main menu and stops and starts the frame loop with
/// the app's life cycle. It keeps no state of its own.
/// @code
/// AppDelegate app;
/// app.applicationDidFinishLaunching();   // the main menu runs
/// @endcode
class AppDelegate : public engine::Application {
public:
    /// 8-bit red, green, blue and alpha, 24-bit depth, 8-bit stencil.
    [[nodiscard]] engine::SurfaceAttributes getSurfaceAttributes() override;
    /// Statistics off, 1/60 s frames, the design size from the surface, the main
    /// menu; false when the main menu cannot be built (the run then stops).
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop.
    void applicationDidEnterBackground() override;
    /// Starts the frame loop again.
    void applicationWillEnterForeground() override;

    /// Tells the framework which screen stands at each destination of the game.
    static void wireScreens();
};
