#include "framework/HostCalls.h"

#include "engine/core/Engine.h"

void callHostMethod(const char* name) {
    engine::Engine::current().host().callStaticVoid(kHostClass, name, "()V");
}
