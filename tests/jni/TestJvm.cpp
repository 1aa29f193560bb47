#include "tests/jni/TestJvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
std::mutex g_outputMutex;
std::string g_output;

// Receives everything the VM prints.
jint JNICALL captureOutput(FILE* /*stream*/, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) {
        return n;
    }
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    std::lock_guard lock(g_outputMutex);
    g_output.append(buf.data(), static_cast<std::size_t>(n));
    return n;
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = "-Djava.class.path=" TB_TEST_CLASS_PATH;
        std::vector<JavaVMOption> options(4);
        options[0].optionString = classPath.data();
        // Checked JNI: warns of calls made with an exception pending, of
        // results not checked for exceptions and of growing local references.
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("-Dtindlebrook.host.quiet=true");
        options[3].optionString = const_cast<char*>("vfprintf");
        options[3].extraInfo = reinterpret_cast<void*>(&captureOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK) << "the test VM does not start";
        g_env = static_cast<JNIEnv*>(env);
    }
    void TearDown() override {
        if (g_vm != nullptr) {
            g_vm->DestroyJavaVM();
        }
    }
};

[[maybe_unused]] const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

JavaVM* testVm() {
    return g_vm;
}

JNIEnv* testEnv() {
    return g_env;
}

std::string jvmOutput() {
    std::lock_guard lock(g_outputMutex);
    return g_output;
}

int countLiveLocalRefs(JNIEnv* env) {
    // Checked JNI warns "JNI local refs: N, exceeds capacity" with the live
    // count as soon as a frame holds more references than it planned for.
    // Adding references one at a time until that warning comes tells how many
    // were live before the first was added.
    static const char kWarning[] = "JNI local refs: ";
    const std::size_t from = jvmOutput().size();
    jclass object = env->FindClass("java/lang/Object");
    std::vector<jobject> added{object};
    int live = -1;
    while (live < 0 && added.size() < 100000) {
        const std::string out = jvmOutput();
        if (const auto at = out.find(kWarning, from); at != std::string::npos) {
            live = std::stoi(out.substr(at + sizeof kWarning - 1)) - static_cast<int>(added.size());
            break;
        }
        added.push_back(env->NewLocalRef(object));
    }
    for (jobject ref : added) {
        env->DeleteLocalRef(ref);
    }
    return live;
}

std::string callStaticString(JNIEnv* env, jclass cls, const char* method) {
    jmethodID id = env->GetStaticMethodID(cls, method, "()Ljava/lang/String;");
    if (id == nullptr) {
        env->ExceptionClear();
        return {};
    }
    auto str = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
    if (env->ExceptionCheck() == JNI_TRUE || str == nullptr) {
        env->ExceptionClear();
        return {};
    }
    const char* chars = env->GetStringUTFChars(str, nullptr);
    std::string text = chars != nullptr ? chars : "";
    if (chars != nullptr) {
        env->ReleaseStringUTFChars(str, chars);
    }
    env->DeleteLocalRef(str);
    return text;
}
