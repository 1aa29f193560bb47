/*
 * Turns script text into a list of commands and then plays that list against a running game.
 * parseScript cuts each line into words, and parseLine checks them against a table and fills one
 * command, so number formats and limits are settled before anything runs. The runner takes the
 * commands in order: touches and keys are only queued, and reach the game when a later frame runs.
 * Waits, frames and taps step the director, whose state also decides when a run stops early.
 */
#include "engine/headless/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/LineNode.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Sprite.h"
#include "engine/headless/DecimalText.h"

namespace engine::headless {
namespace {

using Kind = ScriptCommand::Kind;

bool parseDouble(const std::string& s, double& out) {
#if defined(__cpp_lib_to_chars)
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole text must be used up: for "1.5s" reading stops at the 's', ptr is not end and the
    // result is false.
    return ec == std::errc() && ptr == end && std::isfinite(out);
#else
    // This standard library reads only integers with from_chars.
    return parseFiniteDecimal(s, out);
#endif
}

bool parseLong(const std::string& s, long& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // Text such as "12.5" stops at the point and is refused; a value too large for long sets ec.
    return ec == std::errc() && ptr == end;
}

// What a command is called, what it does and how many arguments it takes.
struct CommandForm {
    const char* name;
    Kind kind;
    int args;
};

// Several names share a kind: parseLine tells down, move, up and cancel apart by name, and
// likewise key, press and back. Another touch name without a branch there would keep the default
// phase.
constexpr CommandForm kCommands[] = {
    {"wait", Kind::Wait, 1},
    {"frame", Kind::Frame, 1},
    {"down", Kind::Touch, 2},
    {"move", Kind::Touch, 2},
    {"up", Kind::Touch, 2},
    {"cancel", Kind::Touch, 2},
    {"tap", Kind::Tap, 2},
    {"key", Kind::Key, 1},
    {"press", Kind::Key, 1},
    {"back", Kind::Key, 0},
    {"background", Kind::Background, 0},
    {"foreground", Kind::Foreground, 0},
    {"dump", Kind::Dump, 0},
    {"state", Kind::State, 0},
    {"shot", Kind::Shot, 1},
    {"quit", Kind::Quit, 0},
};

// Needs at least one word, which parseScript ensures by skipping empty lines. After an error cmd
// may be partly filled, and parseScript drops it.
std::optional<std::string> parseLine(const std::vector<std::string>& words, ScriptCommand& cmd) {
    const std::string& name = words[0];
    const CommandForm* form = nullptr;
    for (const CommandForm& s : kCommands) {
        if (name == s.name) {
            form = &s;
        }
    }
    if (form == nullptr) {
        return "unknown command '" + name + "'";
    }
    const int given = static_cast<int>(words.size()) - 1;
    if (given != form->args) {
        return "'" + name + "' takes " + std::to_string(form->args) + " argument" + (form->args == 1 ? "" : "s") +
               ", got " + std::to_string(given);
    }
    cmd.kind = form->kind;
    switch (form->kind) {
        case Kind::Wait:
            if (!parseDouble(words[1], cmd.seconds) || cmd.seconds < 0) {
                return "bad number of seconds '" + words[1] + "'";
            }
            if (cmd.seconds > kMaxWaitSeconds) {
                return "'wait' takes at most " + formatNumber(kMaxWaitSeconds) + " seconds, got " + words[1];
            }
            break;
        case Kind::Frame:
            if (!parseLong(words[1], cmd.frames) || cmd.frames < 0) {
                return "bad number of frames '" + words[1] + "'";
            }
            if (cmd.frames > kMaxFrames) {
                return "'frame' takes at most " + std::to_string(kMaxFrames) + " frames, got " + words[1];
            }
            break;
        case Kind::Touch:
        case Kind::Tap: {
            double x = 0;
            double y = 0;
            if (!parseDouble(words[1], x) || !parseDouble(words[2], y)) {
                return "bad point '" + words[1] + " " + words[2] + "'";
            }
            cmd.point = {static_cast<float>(x), static_cast<float>(y)};
            // A tap matches none of these names and keeps the default phase, which the runner does
            // not read for it.
            if (name == "down")
                cmd.phase = TouchPhase::Began;
            if (name == "move")
                cmd.phase = TouchPhase::Moved;
            if (name == "up")
                cmd.phase = TouchPhase::Ended;
            if (name == "cancel")
                cmd.phase = TouchPhase::Cancelled;
            break;
        }
        case Kind::Key: {
            // back has no argument, so it must leave before words[1] is read; keyPressed stays
            // false, which makes it a release.
            if (name == "back") {
                cmd.key = static_cast<int>(KeyCode::Back);
                break;
            }
            long code = 0;
            if (!parseLong(words[1], code) || code < 0 || code > 100000) {
                return "bad key code '" + words[1] + "'";
            }
            cmd.key = static_cast<int>(code);
            cmd.keyPressed = name == "press";
            break;
        }
        case Kind::Shot:
            // The file name was put back together from the rest of the line.
            cmd.file = words[1];
            break;
        default:
            break;
    }
    return std::nullopt;
}

// The text after a line's first word, without the blanks around it.
std::string restAfterFirstWord(const std::string& text) {
    const char* blanks = " \t\r\v\f";
    // In "  shot  my file.png " the three searches give 2, 6 and 8, and the last non-blank is at
    // 18, so 11 characters are kept: "my file.png". With nothing after the first word the searches
    // end at npos and the result is empty.
    std::size_t at = text.find_first_not_of(blanks);
    at = text.find_first_of(blanks, at);
    at = text.find_first_not_of(blanks, at);
    const std::size_t last = text.find_last_not_of(blanks);
    return at == std::string::npos ? std::string() : text.substr(at, last - at + 1);
}

// Writes one line for the node and then goes down into its children, so a parent comes before its
// descendants; nothing in a line shows its depth.
void dumpNode(const Node& n, std::ostream& out) {
    out << (n.getName().empty() ? "-" : n.getName()) << ' ' << n.getTypeName() << ' ';
    if (const auto* s = dynamic_cast<const Sprite*>(&n)) {
        out << '"' << s->getTextureName() << '"';
    } else if (const auto* l = dynamic_cast<const Label*>(&n)) {
        out << '"' << l->getText() << '"';
    } else if (const auto* line = dynamic_cast<const LineNode*>(&n)) {
        out << "segments=" << line->getSegments().size();
    } else {
        out << '-';
    }
    const Rect b = n.getBoundingBox();
    out << " pos=" << formatNumber(n.getPosition().x) << ',' << formatNumber(n.getPosition().y)
        << " scale=" << formatNumber(n.getScaleX()) << ',' << formatNumber(n.getScaleY())
        << " visible=" << (n.isVisible() ? 1 : 0) << " opacity=" << int{n.getOpacity()} << " tag=" << n.getTag()
        << " z=" << n.getLocalZOrder() << " box=" << formatNumber(b.origin.x) << ',' << formatNumber(b.origin.y) << ','
        << formatNumber(b.size.width) << ',' << formatNumber(b.size.height)
        << " actions=" << n.getNumberOfRunningActions() << '\n';
    for (const auto& c : n.getChildren()) {
        dumpNode(*c, out);
    }
}

}  // namespace

// Appends to out, so commands from lines before an error stay in it. Blank and comment lines are
// counted too, which keeps the reported numbers equal to those in the script.
std::optional<ScriptError> parseScript(std::istream& in, std::vector<ScriptCommand>& out) {
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        // The cut comes first, so a '#' inside a shot file name also starts a comment.
        if (auto hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        std::istringstream words(text);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) {
            tokens.push_back(w);
        }
        if (tokens.empty()) {
            continue;
        }
        // A name with spaces makes more than two words; they are folded into one argument so that
        // the count check in parseLine passes. Taking the name from the text, not the words, keeps
        // runs of blanks inside it.
        if (tokens.size() > 2 && tokens[0] == "shot") {
            tokens.resize(2);
            tokens[1] = restAfterFirstWord(text);
        }
        ScriptCommand cmd;
        cmd.line = lineNo;
        if (auto err = parseLine(tokens, cmd)) {
            return ScriptError{lineNo, *err};
        }
        out.push_back(cmd);
    }
    return std::nullopt;
}

ScriptRunner::ScriptRunner(Engine& engine, Application& app, std::ostream& out)
    : m_engine(engine), m_app(app), m_out(out) {}

// An ended game counts as success: the commands left over are skipped and the exit code is 0.
int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        if (m_engine.director().hasEnded()) {
            return 0;
        }
        // Input still queued gets no final frame on this way out.
        if (c.kind == Kind::Quit) {
            return 0;
        }
        if (!runCommand(c)) {
            return 1;
        }
    }
    // Input queued by the last commands, such as the release of a tap, would otherwise not reach
    // the game.
    flushInput();
    return 0;
}

bool ScriptRunner::runCommand(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Wait:
            waitSeconds(c.seconds);
            break;
        case Kind::Frame:
            frames(c.frames);
            break;
        case Kind::Touch:
            touch(c.phase, c.point);
            break;
        case Kind::Tap:
            tap(c.point);
            break;
        case Kind::Key:
            if (c.keyPressed) {
                keyPressed(c.key);
            } else {
                keyReleased(c.key);
            }
            break;
        case Kind::Background:
            m_app.applicationDidEnterBackground();
            break;
        case Kind::Foreground:
            m_app.applicationWillEnterForeground();
            break;
        case Kind::Dump:
            dump(m_out);
            break;
        case Kind::State:
            state(m_out);
            break;
        case Kind::Shot: {
            if (!m_shot) {
                std::cerr << "tindlebrook: line " << c.line << ": shot is not available in this build\n";
                return false;
            }
            if (auto err = m_shot(c.file)) {
                std::cerr << "tindlebrook: line " << c.line << ": " << *err << '\n';
                return false;
            }
            break;
        }
        // run handles quit before it gets here; this tells a direct caller of runCommand to stop.
        case Kind::Quit:
            return false;
    }
    return true;
}

void ScriptRunner::frames(long n) {
    Director& d = m_engine.director();
    // No frame runs in the background, so there is nothing to wait for.
    for (long i = 0; i < n && !d.hasEnded() && d.isAnimating(); ++i) {
        d.stepFrame();
    }
}

void ScriptRunner::waitSeconds(double seconds) {
    // Beyond the script's limit the tick count would no longer be exact.
    const Ticks want = secondsToTicks(std::clamp(seconds, 0.0, kMaxWaitSeconds));
    const Ticks frame = m_engine.director().getFrameTicks();
    // Rounds up to whole frames: with frames of 30 ticks, 90 ticks give 119 / 30 = 3 frames and 91
    // give 120 / 30 = 4.
    frames(static_cast<long>((want + frame - 1) / frame));
}

void ScriptRunner::touch(TouchPhase phase, Vec2 point) {
    m_engine.events().queueTouches(phase, {Touch{0, point}});
}

void ScriptRunner::tap(Vec2 point) {
    touch(TouchPhase::Began, point);
    // This frame delivers the press before the release is queued, so the game sees them in
    // separate frames. The release then waits for a frame from a later command or from flushInput.
    // In the background no frame runs and both stay queued.
    frames(1);
    touch(TouchPhase::Ended, point);
}

void ScriptRunner::keyReleased(int code) {
    m_engine.events().queueKeyReleased(static_cast<KeyCode>(code));
}

void ScriptRunner::keyPressed(int code) {
    m_engine.events().queueKeyPressed(static_cast<KeyCode>(code));
}

void ScriptRunner::flushInput() {
    if (m_engine.events().hasQueued() && m_engine.director().isAnimating()) {
        frames(1);
    }
}

void ScriptRunner::dump(std::ostream& out) const {
    const Scene* scene = m_engine.director().getFrontScene();
    if (scene == nullptr || scene->getChildren().empty()) {
        return;
    }
    // The scene's first child is taken as the screen; its children are written, but not the screen
    // node itself.
    for (const auto& c : scene->getChildren().front()->getChildren()) {
        dumpNode(*c, out);
    }
    out.flush();
}

void ScriptRunner::state(std::ostream& out) const {
    const Scene* scene = m_engine.director().getFrontScene();
    if (scene != nullptr && !scene->getChildren().empty()) {
        // Fields are written only when the scene's first child is a Layer; the extra lines below
        // do not depend on it or on there being a scene.
        if (const auto* layer = dynamic_cast<const Layer*>(scene->getChildren().front().get())) {
            std::vector<std::pair<std::string, std::string>> fields;
            layer->describeState(fields);
            out << "screen=" << layer->getTypeName() << '\n';
            for (const auto& [name, value] : fields) {
                out << name << '=' << value << '\n';
            }
        }
    }
    if (m_stateExtra) {
        m_stateExtra(out);
    }
    out.flush();
}

}  // namespace engine::headless
