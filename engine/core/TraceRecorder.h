#pragma once
// Writes what a run does as trace lines: "<seconds> <event> <detail>".

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Observer.h"

namespace engine {

class Director;

/// An observer that stamps every event with the game time (three decimals) and
/// writes it as one line, to a stream and to memory. Warnings are kept apart:
/// they are not trace lines.
/// @code
/// TraceRecorder trace(eng.director(), &std::cout);
/// eng.setObserver(&trace);
/// @endcode
class TraceRecorder : public EngineObserver {
public:
    TraceRecorder(const Director& director, std::ostream* out) : m_director(director), m_out(out) {}

    void onDebugLog(std::string_view line) override { write("log", line); }
    void onWarning(std::string_view line) override { m_warnings.emplace_back(line); }
    void onSoundPlayed(std::string_view file) override { write("sound", file); }
    void onSoundsStopped() override { write("stop-sounds", {}); }
    void onHostCall(std::string_view method, bool found) override {
        write("host", found ? std::string(method) : std::string(method) + " missing");
    }
    void onSceneStarted(std::string_view screen) override { write("scene", screen); }
    void onEngineEnded() override { write("end", {}); }

    /// Writes a line of the backend's own (such as the renderer a window draws with).
    void record(std::string_view kind, std::string_view detail) { write(kind, detail); }
    /// Every trace line so far.
    [[nodiscard]] const std::vector<std::string>& getLines() const { return m_lines; }
    /// Every warning so far.
    [[nodiscard]] const std::vector<std::string>& getWarnings() const { return m_warnings; }
    /// Forgets the lines and warnings so far.
    void clear() {
        m_lines.clear();
        m_warnings.clear();
    }

private:
    void write(std::string_view kind, std::string_view detail);

    const Director& m_director;
    std::ostream* m_out;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_warnings;
};

}  // namespace engine
