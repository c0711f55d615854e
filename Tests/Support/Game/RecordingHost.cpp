/*
 * Installs itself as the engine's host, notes the calls that reach it and answers them from a
 * table. A method marked as lacking is neither noted nor answered, even if an answer was set for
 * it.
 */
#include "Tests/Support/Game/RecordingHost.h"

namespace support {
namespace {

// The last character of a Java signature belongs to the return type: "()I" gives 0, and
// "()Ljava/lang/String;" gives "". For "()V" the result is an empty value.
engine::HostValue emptyResult(std::string_view signature)
{
    switch (signature.back()) {
    case 'Z':
        return false;
    case 'I':
        return 0;
    case ';':
        return std::string();
    default:
        return {};
    }
}

} // namespace

RecordingHost::RecordingHost()
{
    engine::setHost(this);
}

RecordingHost::~RecordingHost()
{
    engine::setHost(nullptr);
}

void RecordingHost::answer(std::string_view method, engine::HostValue result)
{
    answers[std::string(method)] = std::move(result);
}

void RecordingHost::lack(std::string_view method)
{
    missing.emplace(method);
}

std::vector<std::vector<engine::HostValue>> RecordingHost::callsOf(std::string_view method) const
{
    std::vector<std::vector<engine::HostValue>> found;
    for (const Call& made : calls) {
        if (made.method == method) {
            found.push_back(made.arguments);
        }
    }
    return found;
}

std::optional<engine::HostValue> RecordingHost::call(const engine::HostCall& call)
{
    // "org/example/Shop" and "buy" make "Shop.buy". Without a slash, `rfind` gives npos, which
    // wraps to 0 when 1 is added, and the whole name is kept.
    const std::string method =
        std::string(call.className.substr(call.className.rfind('/') + 1)).append(".").append(call.method);
    if (missing.contains(method)) {
        return std::nullopt;
    }
    calls.push_back({method, std::string(call.signature), {call.arguments.begin(), call.arguments.end()}});
    const auto told = answers.find(method);
    return told != answers.end() ? told->second : emptyResult(call.signature);
}

} // namespace support
