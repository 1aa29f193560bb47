/*
 * Keeps one program-wide string, built on first use and so ready even during static
 * initialisation.
 */
#include "framework/KeepingNote.h"

#include <utility>

namespace {

std::string& note() {
    static std::string text;
    return text;
}

}  // namespace

void setKeepingNote(std::string text) {
    note() = std::move(text);
}

const std::string& keepingNote() {
    return note();
}
