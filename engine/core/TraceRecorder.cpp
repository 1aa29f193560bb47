/*
 * Turns an event into one line stamped with the director's current game time and keeps it in
 * memory, after writing it to the stream if there is one.
 */
#include "engine/core/TraceRecorder.h"

#include <cstdio>

#include "engine/core/Director.h"

namespace engine {

void TraceRecorder::write(std::string_view kind, std::string_view detail) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f", ticksToSeconds(m_director.getTime()));
    std::string line = std::string(stamp) + " " + std::string(kind);
    if (!detail.empty()) {
        line += " ";
        line += detail;
    }
    if (m_out != nullptr) {
        *m_out << line << '\n';
        m_out->flush();
    }
    // The move comes last because the stream still needs the text.
    m_lines.push_back(std::move(line));
}

}  // namespace engine
