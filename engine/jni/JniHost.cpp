/*
 * Lets the game call static Java methods through JNI. find resolves a class and method and files
 * them under a number, call looks that number up and runs the method, and release drops the entry
 * and its class reference. Each of these gets its JNIEnv from environment, which attaches the
 * calling thread when needed. Java exceptions are cleared here and do not reach the caller; a
 * missing class or method is an empty result.
 */
#include "engine/jni/JniHost.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine::jni {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Threads this host attached are detached when they end; the VM must still be
// running then.
struct ThreadDetacher {
    // Stays null on threads that were already attached, so those are not detached from here.
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
// One per thread; its destructor runs when that thread ends.
thread_local ThreadDetacher t_detacher;

// Deletes a local reference when it goes out of scope.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : m_env(env), m_ref(ref) {}
    ~LocalRef() {
        if (m_ref != nullptr) {
            m_env->DeleteLocalRef(m_ref);
        }
    }
    // A copy would delete the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    [[nodiscard]] jobject get() const { return m_ref; }

private:
    JNIEnv* m_env;
    jobject m_ref;
};

// The pending exception as "class: message", cleared, and every reference
// taken on the way deleted.
std::string takeException(JNIEnv* env) {
    // The reference must be taken before the exception is cleared, and the clearing must come
    // before the calls below, because JNI allows few calls while an exception is pending.
    LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    if (thrown.get() == nullptr) {
        return "an unknown error";
    }
    std::string text = "an exception";
    LocalRef cls(env, env->GetObjectClass(thrown.get()));
    jmethodID toString = env->GetMethodID(static_cast<jclass>(cls.get()), "toString", "()Ljava/lang/String;");
    if (toString == nullptr) {
        env->ExceptionClear();
        return text;
    }
    LocalRef str(env, env->CallObjectMethod(thrown.get(), toString));
    // toString is Java code and may throw as well; that second exception is cleared and the
    // general text returned.
    if (env->ExceptionCheck() == JNI_TRUE || str.get() == nullptr) {
        env->ExceptionClear();
        return text;
    }
    if (const char* chars = env->GetStringUTFChars(static_cast<jstring>(str.get()), nullptr); chars != nullptr) {
        text = chars;
        env->ReleaseStringUTFChars(static_cast<jstring>(str.get()), chars);
    } else {
        env->ExceptionClear();
    }
    return text;
}

}  // namespace

// Warnings go to the run's log, which tests and the trace see.
void JniHost::warn(const std::string& line) const {
    if (m_log != nullptr) {
        // The fixed format keeps percent signs in the line from being read as conversions.
        m_log->warn("%s", line.c_str());
    } else {
        std::fprintf(stderr, "tindlebrook: warning: %s\n", line.c_str());
    }
}

void JniHost::setLog(Log* log) {
    m_log = log;
}

JniHost::JniHost(JavaVM* vm, jobject classLoader) : m_vm(vm) {
    if (classLoader == nullptr) {
        return;
    }
    JNIEnv* env = environment();
    if (env == nullptr) {
        warn("host: no Java environment for this thread; the class loader is not used");
        return;
    }
    LocalRef loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (loaderClass.get() != nullptr) {
        m_loadClass = env->GetMethodID(static_cast<jclass>(loaderClass.get()), "loadClass",
                                       "(Ljava/lang/String;)Ljava/lang/Class;");
    }
    // Also reached when the class itself was not found. m_loader then stays null, and findClass
    // falls back to FindClass.
    if (m_loadClass == nullptr) {
        warn("host: java.lang.ClassLoader.loadClass not found (" + takeException(env) + ")");
        return;
    }
    // A global reference outlives the native call that passed the loader in and is valid on every
    // thread. It is set last, so a non-null m_loader implies a valid m_loadClass.
    m_loader = env->NewGlobalRef(classLoader);
}

JniHost::~JniHost() {
    if (m_loader != nullptr) {
        if (JNIEnv* env = environment(); env != nullptr) {
            env->DeleteGlobalRef(m_loader);
        }
    }
}

JNIEnv* JniHost::environment() {
    void* env = nullptr;
    const jint got = m_vm->GetEnv(&env, kJniVersion);
    if (got == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    // Only a detached thread can be helped by attaching; another result, such as an unsupported
    // JNI version, gives null.
    if (got != JNI_EDETACHED) {
        return nullptr;
    }
    if (m_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        return nullptr;
    }
    t_detacher.vm = m_vm;
    return static_cast<JNIEnv*>(env);
}

// Returns a local reference that the caller must delete, or null, possibly with an exception
// pending. The loader matters on natively attached threads, where FindClass searches only the
// system class loader. For it, "com/example/Host" becomes "com.example.Host".
jclass JniHost::findClass(JNIEnv* env, const std::string& classPath) {
    if (m_loader == nullptr) {
        return env->FindClass(classPath.c_str());
    }
    // A class loader wants the binary name: dots, not slashes.
    std::string binaryName = classPath;
    std::replace(binaryName.begin(), binaryName.end(), '/', '.');
    LocalRef name(env, env->NewStringUTF(binaryName.c_str()));
    if (name.get() == nullptr) {
        return nullptr;
    }
    return static_cast<jclass>(env->CallObjectMethod(m_loader, m_loadClass, name.get()));
}

std::optional<HostMethod> JniHost::find(std::string_view classPath, std::string_view name, std::string_view signature) {
    JNIEnv* env = environment();
    if (env == nullptr) {
        warn("host: cannot attach this thread to the Java VM; " + std::string(name) + " is skipped");
        return std::nullopt;
    }
    HostMethod found{std::string(classPath), std::string(name), std::string(signature), 0};
    jclass cls = findClass(env, found.classPath);
    if (cls == nullptr || env->ExceptionCheck() == JNI_TRUE) {
        // ClassNotFoundException or NoClassDefFoundError: the class is missing.
        env->ExceptionClear();
        if (cls != nullptr) {
            env->DeleteLocalRef(cls);
        }
        return std::nullopt;
    }
    jmethodID method = env->GetStaticMethodID(cls, found.name.c_str(), found.signature.c_str());
    if (method == nullptr) {
        // NoSuchMethodError: no static method of that name and signature.
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return std::nullopt;
    }
    // The lock is taken only now, after the lookups that may run Java code. From here the map
    // entry owns cls, and release deletes it.
    std::lock_guard lock(m_mutex);
    found.classRef = m_nextRef++;
    m_open.emplace(found.classRef, Lookup{cls, method});
    return found;
}

// Finding and erasing under one lock means a second release of the same number gets nothing, so
// the class reference is not deleted twice.
std::optional<JniHost::Lookup> JniHost::take(int ref) {
    std::lock_guard lock(m_mutex);
    auto it = m_open.find(ref);
    if (it == m_open.end()) {
        return std::nullopt;
    }
    Lookup lookup = it->second;
    m_open.erase(it);
    return lookup;
}

void JniHost::call(const HostMethod& method) {
    Lookup lookup{};
    {
        std::lock_guard lock(m_mutex);
        auto it = m_open.find(method.classRef);
        if (it == m_open.end()) {
            warn("host: " + method.name + " was called without a lookup");
            return;
        }
        // The entry is copied so that the lock is free while Java runs; the method may then come
        // back into this host without blocking on it.
        lookup = it->second;
    }
    JNIEnv* env = environment();
    if (env == nullptr) {
        return;
    }
    env->CallStaticVoidMethod(lookup.cls, lookup.method);
    // A pending exception would upset the next JNI call; takeException clears it while building
    // the text, and the game goes on.
    if (env->ExceptionCheck() == JNI_TRUE) {
        warn("host method " + method.name + " threw " + takeException(env));
    }
}

void JniHost::release(HostMethod& method) {
    // The number must be read before it is set to 0 in the caller's copy.
    const auto lookup = take(method.classRef);
    method.classRef = 0;
    if (!lookup) {
        return;
    }
    if (JNIEnv* env = environment(); env != nullptr) {
        env->DeleteLocalRef(lookup->cls);
    }
}

// Counts the lookups that were found but not yet released.
int JniHost::getOpenLookups() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_open.size());
}

}  // namespace engine::jni
