#pragma once
// The application object: the surface it asks for, the launch, the life cycle.

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "framework/Navigation.h"
#include "framework/SceneContext.h"
#include "framework/Settings.h"

/// Launches the game on the main menu and stops and starts the frame loop with
/// the app's life cycle. It keeps the run's SceneContext, which whoever made
/// the engine asks it to make (with the settings read at start-up) before the
/// launch; every screen of the run is made with that context.
/// @code
/// AppDelegate app;
/// app.makeContext(engine, settings);
/// app.applicationDidFinishLaunching();   // the main menu runs
/// @endcode
class AppDelegate : public engine::Application {
public:
    /// Makes the run's context over `engine` with the run's `settings`, and wires
    /// each destination to its screen; called once the engine exists, before the launch.
    SceneContext& makeContext(engine::Engine& engine, const Settings& settings);
    /// The run's context; makeContext() must have been called.
    [[nodiscard]] SceneContext& context() { return *m_context; }

    /// 8-bit red, green, blue and alpha, 24-bit depth, 8-bit stencil.
    [[nodiscard]] engine::SurfaceAttributes getSurfaceAttributes() override;
    /// Statistics off, 1/60 s frames, the design size from the surface, the main
    /// menu; false when the main menu cannot be built (the run then stops).
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop.
    void applicationDidEnterBackground() override;
    /// Starts the frame loop again.
    void applicationWillEnterForeground() override;

    /// Tells a navigation which screen's create() stands at each destination of the game.
    static void wireScreens(Navigation& navigation);

private:
    std::unique_ptr<SceneContext> m_context;
};
