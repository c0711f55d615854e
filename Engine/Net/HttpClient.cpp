#include "Engine/Net/HttpClient.h"

#include "Engine/Net/Curl.h"
#include "Engine/Net/Loopback.h"
#include "Engine/Net/Url.h"

#include <fmt/core.h>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kSchemes = "http,https";
constexpr long kMostRedirections = 5;

std::shared_ptr<void> makeMultiHandle()
{
    // Even the empty handle has an owner, by which a poll tells that its client still lives.
    return {curl() != nullptr ? curl()->multiInit() : nullptr, [](CURLM* multi) {
                if (multi != nullptr) {
                    curl()->multiCleanup(multi);
                }
            }};
}

} // namespace

/// One request, from `send` until its callback.
class HttpClient::Transfer {
public:
    Transfer(CURLM* multi, HttpRequest asked, Callback onResponse)
        : multi(multi),
          request(std::move(asked)),
          onResponse(std::move(onResponse)),
          deadline(clock().now() + request.connectTimeout)
    {
        const std::optional<Url> url = Url::parse(request.url);
        if (url && multi != nullptr) {
            handle = {curl()->easyInit(), curl()->easyCleanup};
        }
        if (!handle) {
            fail(url ? "no request can be made" : "the address is not valid");
            return;
        }
        if (url->isLoopback()) {
            loopbackPort = url->port.value_or(0);
        }
        configure();
        if (const CURLMcode code = curl()->multiAdd(multi, handle.get()); code != CURLM_OK) {
            fail(curl()->multiError(code));
        }
    }
    ~Transfer() { detach(); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    [[nodiscard]] bool isRunBy(const CURL* other) const { return handle.get() == other; }
    [[nodiscard]] bool isOver() const { return !handle; }

    /// A loopback connection is made or refused at once, whoever listens.
    [[nodiscard]] bool isInFlight() const
    {
        return loopbackPort && (!connected || AnsweredPort::contains(*loopbackPort));
    }

    void finish(CURLcode result)
    {
        if (result != CURLE_OK) {
            fail(result == CURLE_WRITE_ERROR ? "the response is too large" : curl()->easyError(result));
            return;
        }
        long status = 0;
        curl()->easyGetInfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (status / 100 != 2) {
            response.error = fmt::format("the server answered with status {}", status);
        }
        detach();
    }

    void enforceDeadline()
    {
        if (!isOver() && clock().now() >= deadline) {
            fail(connected ? "the server stayed silent" : "connecting took too long");
        }
    }

    void report() const
    {
        if (onResponse) {
            onResponse(response);
        }
    }

private:
    template <typename Value>
    void set(CURLoption option, Value value)
    {
        curl()->easySetOption(handle.get(), option, value);
    }

    void configure()
    {
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, kSchemes);
        set(CURLOPT_REDIR_PROTOCOLS_STR, kSchemes);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMostRedirections);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_PREREQFUNCTION, &Transfer::onConnected);
        set(CURLOPT_PREREQDATA, this);
        set(CURLOPT_WRITEFUNCTION, &Transfer::onBytes);
        set(CURLOPT_WRITEDATA, this);
        if (loopbackPort) {
            // A proxy named by the environment cannot reach this machine's loopback.
            set(CURLOPT_NOPROXY, "*");
        }
        if (request.body) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
            set(CURLOPT_POSTFIELDS, request.body->data());
        }
    }

    static int onConnected(void* context, char* /*remoteIp*/, char* /*localIp*/, int /*remotePort*/, int /*localPort*/)
    {
        auto& transfer = *static_cast<Transfer*>(context);
        transfer.connected = true;
        transfer.deadline = clock().now() + transfer.request.silenceTimeout;
        return CURL_PREREQFUNC_OK;
    }

    static std::size_t onBytes(char* bytes, std::size_t /*one*/, std::size_t count, void* context)
    {
        auto& transfer = *static_cast<Transfer*>(context);
        if (transfer.response.body.size() + count > transfer.request.sizeLimit) {
            return 0;
        }
        transfer.response.body.append(bytes, count);
        transfer.deadline = clock().now() + transfer.request.silenceTimeout;
        return count;
    }

    void fail(std::string reason)
    {
        response = {.error = std::move(reason)};
        detach();
    }

    void detach()
    {
        if (handle) {
            curl()->multiRemove(multi, handle.get());
            handle.reset();
        }
    }

    CURLM* multi;
    std::unique_ptr<CURL, void (*)(CURL*)> handle{nullptr, nullptr};
    HttpRequest request;
    HttpResponse response;
    Callback onResponse;
    Clock::Seconds deadline;
    std::optional<std::uint16_t> loopbackPort;
    bool connected = false;
};

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request, Callback onResponse)
{
    if (!multi) {
        multi = makeMultiHandle();
    }
    transfers.push_back(std::make_unique<Transfer>(multi.get(), std::move(request), std::move(onResponse)));
}

void HttpClient::poll()
{
    if (transfers.empty()) {
        return;
    }
    if (multi) {
        collectResults();
    }

    // Requests that the callbacks start wait for the next poll, even those that fail at once.
    std::list<std::unique_ptr<Transfer>> over;
    for (auto next = transfers.begin(); next != transfers.end();) {
        if (const auto transfer = next++; (*transfer)->isOver()) {
            over.splice(over.end(), transfers, transfer);
        }
    }
    const std::weak_ptr<void> stillHere = multi;
    for (const auto& transfer : over) {
        if (!stillHere.expired()) {
            transfer->report();
        }
    }
}

bool HttpClient::hasTrafficInFlight() const
{
    return std::ranges::any_of(transfers, &Transfer::isInFlight);
}

void HttpClient::collectResults()
{
    int count = 0;
    curl()->multiPerform(multi.get(), &count);
    while (const CURLMsg* message = curl()->multiReadInfo(multi.get(), &count)) {
        const auto transfer =
            std::ranges::find_if(transfers, [&](const auto& known) { return known->isRunBy(message->easy_handle); });
        if (message->msg == CURLMSG_DONE && transfer != transfers.end()) {
            (*transfer)->finish(message->data.result);
        }
    }
    std::ranges::for_each(transfers, &Transfer::enforceDeadline);
}

} // namespace engine
