#pragma once

#include "Engine/Core/Clock.h"
#include "Engine/Core/Pollable.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct HttpRequest {
    /// http or https; any other scheme fails, also behind a redirection.
    std::string url;
    /// With a body the request is a form POST, without one a GET.
    std::optional<std::string> body;
    Clock::Seconds connectTimeout{30};
    /// How long the server may stay silent once connected.
    Clock::Seconds silenceTimeout{30};
    /// A longer response fails.
    std::size_t sizeLimit = std::size_t{64} << 20;
};

struct HttpResponse {
    [[nodiscard]] bool succeeded() const { return error.empty(); }

    /// 0 when no whole response came.
    int status = 0;
    std::string body;
    /// Why the request failed; a status outside 200-299 is a failure too.
    std::string error;
};

/// Runs any number of requests side by side. Each is answered exactly once, on a later frame; destroying the client,
/// which a callback may do, drops those still open without a call.
class HttpClient final : public Pollable {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient() override;

    void send(HttpRequest request, Callback onResponse);

    void poll() override;
    [[nodiscard]] bool hasTrafficInFlight() const override;

private:
    class Transfer;

    void collectResults();

    /// libcurl's multi handle, made for the first request.
    std::shared_ptr<void> multi;
    std::list<std::unique_ptr<Transfer>> transfers;
};

} // namespace engine
