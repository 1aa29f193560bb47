#pragma once
// The one Java VM of the JNI test program: a process can create a VM only
// once, so every test shares it.

#include <jni.h>

#include <string>

/// The VM, created before the first test with the desktop host app and the
/// test helpers on its class path and JNI checking on.
[[nodiscard]] JavaVM* testVm();
/// The main thread's environment.
[[nodiscard]] JNIEnv* testEnv();

/// Everything the VM has printed so far (its checked-JNI warnings among it).
[[nodiscard]] std::string jvmOutput();

/// The local references live in the calling thread's current frame, as the
/// VM's own JNI checking counts them.
[[nodiscard]] int countLiveLocalRefs(JNIEnv* env);

/// Calls a static "()Ljava/lang/String;" method of `cls`; empty on failure.
[[nodiscard]] std::string callStaticString(JNIEnv* env, jclass cls, const char* method);
