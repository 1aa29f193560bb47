#pragma once
// The engine's key numbering.

namespace engine {

/// Key codes delivered to key listeners. Back is the device's Back key and the
/// keyboard's Escape; the rest are the keys a desktop keyboard can deliver.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Backspace = 7,
    Tab = 8,
    Enter = 9,
    Space = 10,
    Left = 11,
    Right = 12,
    Up = 13,
    Down = 14,
    Digit0 = 20,  // Digit0 + n for the digit n
    A = 40,       // A + n for the n-th letter after A
    F1 = 70,      // F1 + n for function key n + 1, up to F12
    Menu = 90,
    Other = 99,
};

}  // namespace engine
