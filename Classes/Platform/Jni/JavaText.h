#pragma once

#include <jni.h>

#include <string>
#include <string_view>

// JNI's own "UTF" functions speak a dialect that breaks emoji and NUL, so texts cross as UTF-16. Whatever is not a
// whole character becomes U+FFFD.
namespace tavrun::jni {

/// A null string is the empty text.
[[nodiscard]] std::string toText(JNIEnv* env, jstring string);

/// A new local reference; null, with an exception pending, when Java is out of memory.
[[nodiscard]] jstring toJava(JNIEnv* env, std::string_view text);

} // namespace tavrun::jni
