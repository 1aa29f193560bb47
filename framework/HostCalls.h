#pragma once
// The advert calls into the host app.

class SceneContext;

/// The host app's class that offers the advert methods.
inline constexpr const char* kHostClass = "com/pebblewharf/Tindlebrook/AppActivity";

/// Calls a static "()V" method of the host class; skipped when it cannot be found.
void callHostMethod(SceneContext& context, const char* name);
