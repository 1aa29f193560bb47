#pragma once
// The flags of the tindlebrook command.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the command line asked for.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool fullscreen = false;
    bool mute = false;
    bool trace = false;
    int width = 1024;
    int height = 768;
    std::optional<std::uint64_t> seed;
    std::string script;  ///< a file, or "-" for standard input
    std::string assetDir;
    std::string renderer;  ///< "software", "accelerated", or empty to pick by measurement
};

/// Parses the arguments after the program name; on error says what is wrong.
[[nodiscard]] std::optional<std::string> parseCommandLine(const std::vector<std::string>& args, CommandLine& out);

/// The usage text.
[[nodiscard]] const char* usageText();
