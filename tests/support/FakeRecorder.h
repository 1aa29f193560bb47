#pragma once
// A learning record that keeps what the screens report, for the tests to read.

#include <string>
#include <vector>

#include "record/Recorder.h"

/// Every call, in order; levelStarted and summaryReached as text lines
/// ("started 2", "summary 2 20/26").
class FakeRecorder : public record::Recorder {
public:
    void levelStarted(int level) override { calls.push_back("started " + std::to_string(level)); }
    void answer(const record::Answer& a) override { answers.push_back(a); }
    void summaryReached(int level, int score, int rounds) override {
        calls.push_back("summary " + std::to_string(level) + " " + std::to_string(score) + "/" +
                        std::to_string(rounds));
    }

    std::vector<std::string> calls;
    std::vector<record::Answer> answers;
};
