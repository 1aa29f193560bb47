#pragma once
// A Java VM for the desktop host app, started inside the game's process.

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::jni {

/// A Java VM started through the invocation API from a libjvm that is opened
/// at run time, so that the game links no JVM and runs without one unless
/// asked to. A process can start one VM only, and only once.
/// @code
/// std::string error;
/// auto jvm = engine::jni::DesktopJvm::start("/usr/lib/jvm/x/lib/server/libjvm.so",
///                                          {"-Djava.class.path=host.jar"}, error);
/// if (!jvm) std::cerr << error << '\n';
/// @endcode
class DesktopJvm {
public:
    /// Opens `libjvm`, starts a VM with the given options and attaches the
    /// calling thread to it. On failure returns null and says why in `error`.
    [[nodiscard]] static std::unique_ptr<DesktopJvm> start(const std::string& libjvm,
                                                           const std::vector<std::string>& options, std::string& error);
    /// The libjvm to start: `$JAVA_HOME/lib/server/libjvm.so` when `javaHome`
    /// names a folder that has one, else the system's default Java (Debian's
    /// /usr/lib/jvm/default-java), else `builtIn` (the one the build found);
    /// empty when none of them exists.
    [[nodiscard]] static std::string findLibrary(const char* javaHome, const std::string& builtIn);
    /// Destroys the VM (waiting for its non-daemon threads to end).
    ~DesktopJvm();
    DesktopJvm(const DesktopJvm&) = delete;
    DesktopJvm& operator=(const DesktopJvm&) = delete;

    /// The running VM.
    [[nodiscard]] JavaVM* getVm() const { return m_vm; }

private:
    explicit DesktopJvm(JavaVM* vm) : m_vm(vm) {}
    JavaVM* m_vm;
};

}  // namespace engine::jni
