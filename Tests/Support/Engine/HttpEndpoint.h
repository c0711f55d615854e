#pragma once

#include "Engine/Core/Pollable.h"
#include "Engine/Net/Loopback.h"

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// A web server on a free loopback port, polled with everything else: a request to it is answered within one frame of
/// the stepped clock, or one `Pollable::settleAll()`.
class HttpEndpoint final : public engine::Pollable {
public:
    struct Request {
        std::string method;
        /// The path and the query.
        std::string target;
        std::string body;
    };

    struct Answer {
        int status = 200;
        std::string body;
        /// Whole lines, each ending in "\r\n".
        std::string headers;
    };

    HttpEndpoint();
    ~HttpEndpoint() override;

    [[nodiscard]] std::uint16_t port() const { return boundPort; }
    /// http://127.0.0.1:PORT followed by `target`.
    [[nodiscard]] std::string url(std::string_view target = "/") const;

    /// While silent, connections are made but nothing is read or answered.
    void setSilent(bool silent);

    void poll() override;

    /// By target. Any other target gets a 404.
    std::map<std::string, Answer> answers;
    /// Every request so far.
    std::vector<Request> requests;

private:
    struct Client {
        int socket;
        std::string received;
        std::optional<std::string> unsent;
    };

    /// False once the client is done with.
    bool serve(Client& client);
    std::string respondTo(Request request);

    int listener;
    std::uint16_t boundPort = 0;
    std::optional<engine::AnsweredPort> answered;
    std::list<Client> clients;
};

} // namespace support
