/*
 * Carries out the engine's host calls through JNI: finds the class and its static method, converts
 * the arguments, calls, and converts the result back. The optional is empty when the thread has no
 * JNI environment, or when the frame, the class or the method cannot be had. An exception thrown
 * by the Java method itself is logged and handled as a zero, false or null result.
 */
#include "Platform/Jni/JavaHost.h"

#include "Engine/Core/Log.h"
#include "Platform/Jni/JavaText.h"

#include <vector>

namespace tavrun::jni {
namespace {

/// Whether Java has thrown. No other JNI function may be called until that is cleared.
bool clearException(JNIEnv* env)
{
    // The check comes first because clearing wipes out what it looks for.
    const bool thrown = env->ExceptionCheck() == JNI_TRUE;
    env->ExceptionClear();
    return thrown;
}

jvalue toArgument(JNIEnv* env, const engine::HostValue& value)
{
    jvalue argument{};
    if (const auto* flag = std::get_if<bool>(&value)) {
        argument.z = *flag ? JNI_TRUE : JNI_FALSE;
    } else if (const auto* number = std::get_if<int>(&value)) {
        argument.i = *number;
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        argument.l = toJava(env, *text);
        // Making the Java string can throw, and that must be cleared before the next argument is
        // converted.
        clearException(env);
    }
    return argument;
}

std::optional<engine::HostValue> invoke(JNIEnv* env, const engine::HostCall& call)
{
    const jclass owner = env->FindClass(std::string(call.className).c_str());
    if (clearException(env)) {
        return std::nullopt;
    }
    // The lookup needs the exact signature; a mismatch raises a Java exception, which is cleared
    // below.
    const jmethodID method =
        env->GetStaticMethodID(owner, std::string(call.method).c_str(), std::string(call.signature).c_str());
    if (clearException(env)) {
        return std::nullopt;
    }

    std::vector<jvalue> arguments;
    for (const engine::HostValue& value : call.arguments) {
        // JNI reads as many values as the signature declares, so the arguments must agree with it
        // in number, order and type.
        arguments.push_back(toArgument(env, value));
    }
    const auto checked = [&]<typename Result>(Result result) {
        if (clearException(env)) {
            engine::log::error("{}.{} has thrown an exception", call.className, call.method);
            return Result{};
        }
        return result;
    };
    // A JNI signature ends with its return type: "(I)Z" gives a boolean. An object type ends in a
    // semicolon and reaches the default, which takes the object for a string.
    switch (call.signature.back()) {
    case 'V':
        env->CallStaticVoidMethodA(owner, method, arguments.data());
        return checked(engine::HostValue());
    case 'Z':
        // A jboolean is an 8-bit integer; the comparison makes it a real bool, so the value holds
        // a bool and not a number.
        return checked(env->CallStaticBooleanMethodA(owner, method, arguments.data())) != JNI_FALSE;
    case 'I':
        return checked(env->CallStaticIntMethodA(owner, method, arguments.data()));
    default:
        return toText(env,
                      static_cast<jstring>(checked(env->CallStaticObjectMethodA(owner, method, arguments.data()))));
    }
}

} // namespace

std::optional<engine::HostValue> JavaHost::call(const engine::HostCall& call)
{
    JNIEnv* env = nullptr;
    // GetEnv does not attach a thread, so a call from one that Java does not know ends here.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return std::nullopt;
    }
    // A frame may make any number of calls before it returns to Java, so each releases its own references: the
    // arguments, the class and the result.
    if (env->PushLocalFrame(static_cast<jint>(call.arguments.size()) + 2) != JNI_OK) {
        clearException(env);
        return std::nullopt;
    }
    std::optional<engine::HostValue> result = invoke(env, call);
    // This frees the local references made in invoke, so the result must be a C++ value by now.
    env->PopLocalFrame(nullptr);
    return result;
}

} // namespace tavrun::jni
