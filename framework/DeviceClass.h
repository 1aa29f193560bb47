#pragma once
// The phone classes the game tells apart by window size, and the program-wide
// flags and offset that record them.

#include "engine/core/Geometry.h"

/// 1 once a small-phone window size (480 x 320 or 960 x 640) has been seen.
extern int Iphone4_Check;
/// 1 once a wide-phone window size (568 x 320 or 1136 x 640) has been seen.
extern int Iphone5_Check;
/// Vertical offset of the quiz screens in layout units: 0, or 15 once a quiz has seen a flag.
extern int iphone_Y;

/// Raises the phone-class flag that matches a window size; called on every window-size query.
void detectDeviceClass(engine::Size window);
/// The design size for a surface of `pixels`.
[[nodiscard]] engine::Size chooseDesignSize(engine::Size pixels);
/// Whether either phone-class flag is raised.
[[nodiscard]] bool isPhoneClass();
/// Sets the three values back to their load-time zero, as a new program run starts.
void resetDeviceClassForNewRun();
