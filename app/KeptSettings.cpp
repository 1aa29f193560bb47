/*
 * Lays the flags over the stored values once, at construction; after that each change goes first
 * to the run's values and then to the file.
 */
#include "app/KeptSettings.h"

#include <cstdio>
#include <utility>

#include "app/SettingsFile.h"
#include "engine/core/Log.h"

KeptSettings::KeptSettings(std::string path, const CommandLine& cl) : m_path(std::move(path)) {
    Settings onFile;
    // With no path the default settings stand under the flags, and there is no read warning.
    if (!m_path.empty()) {
        SettingsRead read = readSettingsFile(m_path);
        onFile = read.values;
        m_readWarning = std::move(read.warning);
    }
    m_run = cl.applyTo(onFile);
}

void KeptSettings::keep(Setting which, bool on) {
    m_run.set(which, on);
    if (auto err = keepSetting(m_path, which, on)) {
        if (!m_warned) {
            if (m_log != nullptr) {
                m_log->warn("cannot keep the settings: %s", err->c_str());
            } else {
                std::fprintf(stderr, "tindlebrook: warning: cannot keep the settings: %s\n", err->c_str());
            }
        }
        // Not cleared again, so later failures stay silent even if a write succeeded in between.
        m_warned = true;
    }
}
