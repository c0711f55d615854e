#pragma once

#include "Engine/Host/HostCall.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// The host for as long as it lives: it notes every call and answers as the test has told it to, or else with false, 0
/// or "". Methods are named as in Java, without their package: "DeviceInfoInterface.getCurrencyCode".
class RecordingHost final : public engine::Host {
public:
    struct Call {
        std::string method;
        std::string signature;
        std::vector<engine::HostValue> arguments;
    };

    RecordingHost();
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    void answer(std::string_view method, engine::HostValue result);
    /// From now on there is no such method.
    void lack(std::string_view method);

    /// The arguments of each call of that method, oldest first.
    [[nodiscard]] std::vector<std::vector<engine::HostValue>> callsOf(std::string_view method) const;

    std::optional<engine::HostValue> call(const engine::HostCall& call) override;

    std::vector<Call> calls;

private:
    std::map<std::string, engine::HostValue> answers;
    std::set<std::string> missing;
};

} // namespace support
