#pragma once

#include "Engine/Host/HostCall.h"

#include <functional>
#include <memory>
#include <string>

namespace tavrun::desktop {

/// Hands a web or mail address to the program that shows it; false when that fails.
using AddressOpener = std::function<bool(const std::string& address)>;

/// The opener of real play: the desktop's own browser or mail program.
bool openWithDesktop(const std::string& address);

/// The desktop's answers to everything that the game asks of its host. It is the engine's host, and the stage's key
/// filter, for as long as it lives. What it keeps goes into the writable folder and the settings store.
class DesktopHost final : public engine::Host {
public:
    explicit DesktopHost(AddressOpener opener);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Whether the device says that it has a network, as it does at first. The game hears of a change on the next
    /// frame.
    void setConnected(bool connected);
    /// For a server outside this process: from now on the network counts as there only while that server answers.
    void watchServer(std::string_view socketUrl);

    /// For a run whose server keeps nothing: no purchase is made or delivered, as it would be gone by the next start.
    void closeStore();
    /// A passing message above the game. The detail is shown as it is.
    void showNotice(std::string_view textKey, std::string_view detail);

    std::optional<engine::HostValue> call(const engine::HostCall& call) override;

private:
    void announceConnectionChange();

    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace tavrun::desktop
