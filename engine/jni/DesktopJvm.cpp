/*
 * Locates a libjvm on disk, loads it and creates the VM through the one entry point it looks up by
 * name. findLibrary only picks a path; start does the loading and hands back an owner whose
 * destructor ends the VM.
 */
#include "engine/jni/DesktopJvm.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace engine::jni {
namespace {

using CreateJavaVm = jint(JNICALL*)(JavaVM**, void**, void*);

}  // namespace

std::string DesktopJvm::findLibrary(const char* javaHome, const std::string& builtIn) {
    std::vector<std::string> candidates;
    // An empty value counts as unset; otherwise it would give the path "/lib/server/libjvm.so".
    if (javaHome != nullptr && *javaHome != '\0') {
        candidates.push_back(std::string(javaHome) + "/lib/server/libjvm.so");
    }
    candidates.emplace_back("/usr/lib/jvm/default-java/lib/server/libjvm.so");
    candidates.push_back(builtIn);
    for (const std::string& c : candidates) {
        std::error_code ec;
        // The overload with ec reports an unreadable path as false instead of throwing, so the
        // search goes on to the next candidate.
        if (!c.empty() && std::filesystem::is_regular_file(c, ec)) {
            return c;
        }
    }
    return {};
}

std::unique_ptr<DesktopJvm> DesktopJvm::start(const std::string& libjvm, const std::vector<std::string>& options,
                                              std::string& error) {
    // libjvm is never closed again: a JVM cannot be unloaded from a process.
    void* lib = dlopen(libjvm.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (lib == nullptr) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = dlerror();
        error = "cannot open the Java VM library " + libjvm + ": " + (why != nullptr ? why : "unknown error");
        return nullptr;
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(lib, "JNI_CreateJavaVM"));
    if (create == nullptr) {
        error = libjvm + " has no JNI_CreateJavaVM";
        return nullptr;
    }
    // optionString is a non-const char pointer, so the options are copied. The copies must stay
    // alive and unchanged until create returns.
    std::vector<std::string> texts = options;
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = texts[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    const jint result = create(&vm, &env, &args);
    if (result != JNI_OK) {
        error = "the Java VM did not start (JNI error " + std::to_string(result) + ")";
        return nullptr;
    }
    return std::unique_ptr<DesktopJvm>(new DesktopJvm(vm));
}

DesktopJvm::~DesktopJvm() {
    m_vm->DestroyJavaVM();
}

}  // namespace engine::jni
