#pragma once
// Host calls through JNI: the bridge to the Java side of the app.

#include <jni.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/HostApp.h"

namespace engine::jni {

/// A HostApp that calls static methods of Java classes in a running Java VM.
/// Each lookup takes the calling thread's environment (attaching the thread if
/// it is not attached yet; such a thread is detached when it ends), finds the
/// class and the static method, and holds the local class reference until
/// release. A missing class or method is a failed lookup with the Java
/// exception cleared; an exception thrown by the method is cleared and logged
/// as one warning naming the method.
/// @code
/// engine::jni::JniHost host(vm);
/// platform.setHost(&host);
/// @endcode
class JniHost : public HostApp {
public:
    /// Finds classes through the VM's system class loader (JNI FindClass), or,
    /// when `classLoader` is given, through that java.lang.ClassLoader (which
    /// the host keeps a global reference to). The VM must outlive the host.
    explicit JniHost(JavaVM* vm, jobject classLoader = nullptr);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    [[nodiscard]] std::optional<HostMethod> find(std::string_view classPath, std::string_view name,
                                                 std::string_view signature) override;
    void call(const HostMethod& method) override;
    void release(HostMethod& method) override;
    /// Sets the log warnings go to; without one they go to standard error.
    void setLog(Log* log) override;

    /// Lookups handed out and not yet released.
    [[nodiscard]] int getOpenLookups() const;

private:
    struct Lookup {
        jclass cls;
        jmethodID method;
    };

    [[nodiscard]] JNIEnv* environment();
    [[nodiscard]] jclass findClass(JNIEnv* env, const std::string& classPath);
    [[nodiscard]] std::optional<Lookup> take(int ref);
    void warn(const std::string& line) const;

    JavaVM* m_vm;
    Log* m_log = nullptr;
    jobject m_loader = nullptr;  // global reference
    jmethodID m_loadClass = nullptr;
    mutable std::mutex m_mutex;
    std::map<int, Lookup> m_open;
    int m_nextRef = 1;
};

}  // namespace engine::jni
