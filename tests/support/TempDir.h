#pragma once
// A temporary folder for a test's learning record, and a record clock that
// stands still.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "record/Recorder.h"

namespace testsupport {

/// A fresh folder under the temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tb-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

/// Always the same day; the seconds go on by one a call.
inline record::RecordClock fixedClock(const std::string& day = "2026-01-05") {
    auto seconds = std::make_shared<double>(0.0);
    return {[day] { return day; }, [seconds] { return *seconds += 1.0; }};
}

}  // namespace testsupport
