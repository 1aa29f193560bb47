#pragma once
// Moving between screens without naming them. A screen asks its context for a
// destination; which screen stands at each destination is told once, at launch,
// by the application, so no screen folder includes another one's headers.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

class Screen;
class SceneContext;

/// The screens a screen can lead to.
enum class Destination {
    MainMenu,
    LevelSelection,
    Level1,
    Level2,
    Level3,
    Level4,
    Level5,
    ParentsCorner,
    ProgressPage,
};

/// A screen's own create(): a new screen of a destination made with the
/// context and built; none on failure. The context puts it into a new scene.
using ScreenMaker = std::unique_ptr<Screen> (*)(SceneContext&);

/// The destinations of one run, each with the create() of its screen. It
/// belongs to the run's SceneContext, which makes the scenes
/// (SceneContext::makeScene).
/// @code
/// context.navigation().setScreenMaker(Destination::MainMenu, &MainScreen::create);
/// auto scene = context.makeScene(Destination::MainMenu);
/// @endcode
class Navigation {
public:
    /// The number of destinations.
    static constexpr std::size_t kPlaces = 9;

    /// Sets the create() of a destination's screen; a null maker leaves it unwired.
    void setScreenMaker(Destination to, ScreenMaker maker);
    /// The create() of a destination's screen, or null when it is unwired.
    [[nodiscard]] ScreenMaker getScreenMaker(Destination to) const;
    /// How a warning names a destination ("level 2").
    [[nodiscard]] static const char* describe(Destination to);

private:
    std::array<ScreenMaker, kPlaces> m_makers{};
};

/// The destination of level 1..5; none for any other number.
[[nodiscard]] std::optional<Destination> levelDestination(int level);
