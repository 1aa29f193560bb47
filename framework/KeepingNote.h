#pragma once
// A line about how the game's settings are kept, for the parents' corner.
// The program that knows sets it at start-up (the page, when the browser
// will not promise to keep its storage); the corner shows it when it is set.

#include <string>

/// Sets the line; empty: there is nothing to say.
void setKeepingNote(std::string note);
/// The line set last; empty when none is.
[[nodiscard]] const std::string& keepingNote();
