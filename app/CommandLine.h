#pragma once
// The flags of the tindlebrook command.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Settings.h"

/// The largest width or height --size takes, in pixels: above every display
/// the game is made for, and a shot of it still fits in memory many times over.
inline constexpr int kMaxSurfaceSide = 4096;

/// What the command line asked for.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool mute = false;
    bool trace = false;
    bool hostJvm = false;  ///< host calls go to the desktop host app in a JVM
    int width = 1024;
    int height = 768;
    std::optional<std::uint64_t> seed;
    std::string script;  ///< a file, or "-" for standard input
    std::string assetDir;
    std::string renderer;        ///< "software", "accelerated", or empty to pick by measurement
    std::string recordDir;       ///< `--record DIR`: the learning record's folder
    std::string progressReport;  ///< `--progress-report FILE`: write the record as CSV and exit
    /// `--sound`, `--tap-to-join`, `--focus-ring` with on or off; unset when not given.
    std::array<std::optional<bool>, kSettingInfo.size()> settingFlags;

    /// `base` with the settings the flags give put over it.
    [[nodiscard]] Settings applyTo(Settings base) const;
};

/// Parses the arguments after the program name; on error says what is wrong.
[[nodiscard]] std::optional<std::string> parseCommandLine(const std::vector<std::string>& args, CommandLine& out);

/// The usage text, with one line of help for each flag.
[[nodiscard]] std::string usageText();

/// The manual page tindlebrook(6) in roff, made from the same table of flags.
[[nodiscard]] std::string manualPage(std::string_view version, std::string_view date);
