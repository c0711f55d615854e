#pragma once

#include "Engine/Host/HostCall.h"

#include <jni.h>

namespace tavrun::jni {

/// The host as static methods of Java classes. It serves only threads that Java knows, as the main thread is. A method
/// that throws is logged, and answers false, 0 or "".
class JavaHost final : public engine::Host {
public:
    void attach(JavaVM* machine) { vm = machine; }

    std::optional<engine::HostValue> call(const engine::HostCall& call) override;

private:
    JavaVM* vm = nullptr;
};

} // namespace tavrun::jni
