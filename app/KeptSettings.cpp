#include "app/KeptSettings.h"

#include <cstdio>
#include <utility>

#include "app/SettingsFile.h"
#include "engine/core/Log.h"

KeptSettings::KeptSettings(std::string path, const CommandLine& cl) : m_path(std::move(path)) {
    if (!m_path.empty()) {
        SettingsRead read = readSettingsFile(m_path);
        m_file = read.values;
        m_readWarning = std::move(read.warning);
    }
    m_run = cl.applyTo(m_file);
}

void KeptSettings::keep(Setting which, bool on) {
    m_file.set(which, on);
    m_run.set(which, on);
    if (auto err = writeSettingsFile(m_path, m_file)) {
        if (!m_warned) {
            if (m_log != nullptr) {
                m_log->warn("cannot keep the settings: %s", err->c_str());
            } else {
                std::fprintf(stderr, "tindlebrook: warning: cannot keep the settings: %s\n", err->c_str());
            }
        }
        m_warned = true;
    }
}
