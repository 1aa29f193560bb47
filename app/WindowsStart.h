#pragma once
// What the program does first on Windows, before it reads its command line:
// the arguments and the environment as UTF-8, and standard streams that carry
// the trace byte for byte.

#include <string>
#include <vector>

/// The program's arguments, its own name first, as UTF-8 (Windows hands
/// them over as UTF-16; the narrow argv would lose what the code page lacks).
[[nodiscard]] std::vector<std::string> windowsArguments();

/// An environment variable's value as UTF-8; empty when it is unset.
[[nodiscard]] std::string windowsEnvironment(const wchar_t* name);

/// Standard output and standard error write bytes as they are (no "\r"
/// before each "\n"), so a trace is the same file on every system; a program
/// started from a console without its streams redirected writes into that
/// console, as the program has none of its own (it is a windowed program).
void prepareWindowsStreams();
