#pragma once
// What the record's tests share: a temporary folder, raw file access, and
// events made in a line.

#include <string>

#include "record/RecordEvent.h"
#include "record/RecordTotals.h"

namespace recordtest {

/// A fresh folder under the temporary folder (or under `base`), removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& base = "");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::string& path() const { return m_path; }
    [[nodiscard]] std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

/// The whole content of `path` ("" when missing).
[[nodiscard]] std::string readText(const std::string& path);
/// Writes `text` as the whole content of `path`.
void writeText(const std::string& path, const std::string& text);
/// Whether `path` exists.
[[nodiscard]] bool exists(const std::string& path);

/// An answer event of `level` on `day`.
[[nodiscard]] record::RecordEvent answerEvent(int level, int asked, bool right, bool firstTry = true,
                                              const std::string& day = "2025-03-04");

/// The items of a small made-up game: level 4's items 1, 2 practise a and
/// e; level 5's items 1, 2 practise b and e.
[[nodiscard]] record::ItemLetters smallItems();

}  // namespace recordtest
