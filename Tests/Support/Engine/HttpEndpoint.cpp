/*
 * A small HTTP server on a loopback port that works without a thread of its own. Each poll()
 * accepts at most one connection and gives each client one step of reading or writing, and no
 * socket call blocks. A client's bytes pile up until parseRequest() finds a whole request.
 * respondTo() then notes it and builds the response, and the connection closes once that is sent.
 */
#include "Tests/Support/Engine/HttpEndpoint.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <sstream>
#include <system_error>

namespace support {

namespace {

/// Nothing until the request has arrived whole.
std::optional<HttpEndpoint::Request> parseRequest(const std::string& text)
{
    constexpr std::string_view kBlankLine = "\r\n\r\n";
    constexpr std::string_view kLengthHeader = "Content-Length:";
    const std::size_t headEnd = text.find(kBlankLine);
    if (headEnd == std::string::npos) {
        return std::nullopt;
    }
    HttpEndpoint::Request request{.body = text.substr(headEnd + kBlankLine.size())};
    std::istringstream(text) >> request.method >> request.target;

    // A match beyond the head lies in the body and does not count. With no match at all, find
    // gives npos, which is larger than headEnd, so the length is 0 then too.
    const std::size_t header = text.find(kLengthHeader);
    const std::size_t length = header < headEnd ? std::stoul(text.substr(header + kLengthHeader.size())) : 0;
    return request.body.size() >= length ? std::optional(request) : std::nullopt;
}

} // namespace

HttpEndpoint::HttpEndpoint() : listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
{
    // The port is left at 0, so the system picks a free one, and getsockname reads it back into
    // the same address.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(listener, generic, size) != 0 || listen(listener, SOMAXCONN) != 0
        || getsockname(listener, generic, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "no loopback port");
    }
    boundPort = ntohs(address.sin_port);
    setSilent(false);
}

HttpEndpoint::~HttpEndpoint()
{
    for (const Client& client : clients) {
        close(client.socket);
    }
    close(listener);
}

std::string HttpEndpoint::url(std::string_view target) const
{
    return fmt::format("http://127.0.0.1:{}{}", boundPort, target);
}

// A silent endpoint still listens: the system lets clients connect, but nobody accepts or answers
// them until it speaks again.
void HttpEndpoint::setSilent(bool silent)
{
    answered.reset();
    if (!silent) {
        answered.emplace(boundPort);
    }
}

void HttpEndpoint::poll()
{
    if (!answered) {
        return;
    }
    if (const int accepted = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); accepted >= 0) {
        clients.push_back({accepted});
    }
    for (auto client = clients.begin(); client != clients.end();) {
        if (serve(*client)) {
            ++client;
        } else {
            close(client->socket);
            client = clients.erase(client);
        }
    }
}

// Answers whether to keep the client; on false, poll() closes the socket and drops it.
bool HttpEndpoint::serve(Client& client)
{
    if (client.unsent) {
        const ssize_t count = send(client.socket, client.unsent->data(), client.unsent->size(), MSG_NOSIGNAL);
        // A full send buffer (EAGAIN) means trying again at the next poll. Otherwise the part that
        // went out is cut off, and the client stays while something is left. MSG_NOSIGNAL turns a
        // vanished peer into an error instead of a signal that would end the test program.
        return count < 0 ? errno == EAGAIN : !client.unsent->erase(0, static_cast<std::size_t>(count)).empty();
    }
    std::array<char, 4096> chunk{};
    const ssize_t count = recv(client.socket, chunk.data(), chunk.size(), 0);
    if (count <= 0) {
        // A count of 0 means the peer has closed, so the client goes. EAGAIN only means that
        // nothing has arrived yet.
        return count < 0 && errno == EAGAIN;
    }
    client.received.append(chunk.data(), static_cast<std::size_t>(count));
    if (std::optional<Request> request = parseRequest(client.received)) {
        client.unsent = respondTo(std::move(*request));
    }
    return true;
}

std::string HttpEndpoint::respondTo(Request request)
{
    const auto known = answers.find(request.target);
    const Answer answer = known != answers.end() ? known->second : Answer{404, "not found"};
    // Unknown targets are noted as well, so tests can count tries that got a 404.
    requests.push_back(std::move(request));
    // The answer's own headers are put in as they are, so each of them must bring its line end.
    return fmt::format("HTTP/1.1 {} Answer\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", answer.status,
                       answer.body.size(), answer.headers, answer.body);
}

} // namespace support
