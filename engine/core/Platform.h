#pragma once
// The seam between the engine and a backend: everything that needs a real
// machine (pictures, fonts, sound, the host app) comes through this interface.
// A new backend is a new implementation of it, nothing else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// Why an asset could not be used.
struct LoadError {
    std::string reason;
};

/// The outcome of opening a picture: its pixel size, or why it failed.
struct ImageResult {
    std::optional<Size> size;
    LoadError error;
    [[nodiscard]] bool ok() const { return size.has_value(); }
};

/// The outcome of measuring a text: its size, or why the font failed.
struct TextResult {
    std::optional<Size> size;
    LoadError error;
    [[nodiscard]] bool ok() const { return size.has_value(); }
};

/// A looked-up static method of the host app.
struct HostMethod {
    std::string classPath;
    std::string name;
    std::string signature;
    int classRef = 0;  // a local reference the caller must release
};

/// What a backend supplies. File names are asset names (e.g. "click.mp3"); the
/// backend resolves them in its asset folder.
class Platform {
public:
    virtual ~Platform() = default;
    /// Opens a picture (decoding it once per run where the backend draws).
    [[nodiscard]] virtual ImageResult loadImage(const std::string& file) = 0;
    /// Measures a single-line text in a TrueType font at a pixel size.
    [[nodiscard]] virtual TextResult measureText(const std::string& font, float size, const std::string& text) = 0;
    /// Starts a one-shot sound effect; says why when it cannot be played.
    virtual std::optional<LoadError> playEffect(const std::string& file) = 0;
    /// Stops every playing effect.
    virtual void stopAllEffects() = 0;
    /// Looks up a static method of the host app.
    [[nodiscard]] virtual std::optional<HostMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                                     std::string_view signature) = 0;
    /// Calls a static method that takes and returns nothing.
    virtual void callStaticVoidMethod(const HostMethod& method) = 0;
    /// Releases the class reference of a lookup.
    virtual void releaseClassRef(HostMethod& method) = 0;
    /// What went wrong while the backend started, before any engine could log
    /// it; each line is handed over once, and the engine writes it as a warning.
    [[nodiscard]] virtual std::vector<std::string> takeStartWarnings() { return {}; }
};

}  // namespace engine
