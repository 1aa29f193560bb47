#pragma once
// Where the game reads its pictures, sounds and fonts from.

#include <filesystem>
#include <string>

/// What decides the asset folder, strongest first.
struct AssetFolderSources {
    std::string flag;                  ///< --assets DIR, empty when not given
    std::string environment;           ///< $TB_ASSETS, empty when unset
    std::filesystem::path executable;  ///< the running program's own file, empty when unknown
    std::string installedRelative;     ///< the installed data folder relative to the program's folder
    std::string builtIn;               ///< the source tree's folder the build was made from
};

/// The asset folder: the flag, else the environment, else the installed data
/// folder beside the executable (so an installed prefix can move) when it
/// exists, else the source tree's folder, which serves the build tree.
/// @code
/// std::string dir = chooseAssetFolder({.flag = "", .environment = "",
///     .executable = runningExecutable(argv[0]), .installedRelative = "../share/tindlebrook",
///     .builtIn = "/src/tindlebrook/assets"});
/// @endcode
[[nodiscard]] std::string chooseAssetFolder(const AssetFolderSources& sources);

/// The running program's file: /proc/self/exe where the system has it, else
/// argv0 made absolute; empty when neither names a file.
[[nodiscard]] std::filesystem::path runningExecutable(const char* argv0);
