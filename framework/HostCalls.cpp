/*
 * Forwards a method name to the host bridge under kHostClass.
 */
#include "framework/HostCalls.h"

#include "framework/SceneContext.h"

void callHostMethod(SceneContext& context, const char* name) {
    context.host().callStaticVoid(kHostClass, name, "()V");
}
