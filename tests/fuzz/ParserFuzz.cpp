// libFuzzer target for the two parsers that read outside input: the script
// language and the command line. The first byte picks the parser: 'c' reads
// the rest as command-line arguments, one a line; anything else is a script.
// Besides not crashing, what they accept must be within their documented limits.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/headless/ScriptRunner.h"

namespace {

void require(bool ok) {
    if (!ok) {
        std::abort();
    }
}

void fuzzScript(const std::string& text) {
    std::istringstream in(text);
    std::vector<engine::headless::ScriptCommand> commands;
    if (auto error = engine::headless::parseScript(in, commands)) {
        require(error->line >= 1 && !error->message.empty());
        return;
    }
    using Kind = engine::headless::ScriptCommand::Kind;
    int lastLine = 0;
    for (const auto& c : commands) {
        require(c.line > lastLine);
        lastLine = c.line;
        if (c.kind == Kind::Wait) {
            require(c.seconds >= 0.0 && c.seconds <= engine::headless::kMaxWaitSeconds);
        }
        if (c.kind == Kind::Frame) {
            require(c.frames >= 0 && c.frames <= engine::headless::kMaxFrames);
        }
        if (c.kind == Kind::Shot) {
            require(!c.file.empty() && c.file.find('\n') == std::string::npos);
        }
    }
}

void fuzzCommandLine(const std::string& text) {
    std::vector<std::string> args;
    std::istringstream in(text);
    for (std::string a; std::getline(in, a);) {
        args.push_back(a);
    }
    CommandLine cl;
    if (auto error = parseCommandLine(args, cl)) {
        require(!error->empty());
        return;
    }
    require(cl.width >= 1 && cl.width <= kMaxSurfaceSide && cl.height >= 1 && cl.height <= kMaxSurfaceSide);
    require(!cl.headless || !cl.script.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 'c') {
        fuzzCommandLine(rest);
    } else {
        fuzzScript(rest);
    }
    return 0;
}
