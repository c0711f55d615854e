#pragma once

#include "Engine/Core/Pollable.h"
#include "Engine/Host/HostCall.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace tavrun::desktop {

/// The host's methods, by class, name and signature. A question is answered at once. A void method runs at the start of
/// the next frame, in the order of the calls, and is therefore free to call back into the game.
class MethodTable final : public engine::Pollable {
public:
    /// The signature follows from the types that `body` takes and answers: bool, int and std::string.
    template <typename Body>
    void add(std::string_view className, std::string_view method, Body body)
    {
        addTyped(className, method, std::function(std::move(body)));
    }

    /// Nothing when there is no such method.
    std::optional<engine::HostValue> call(const engine::HostCall& call);

    /// Runs the task in turn with the void methods. A full reload of the game does not cancel it.
    void later(std::function<void()> task) { tasks.push_back(std::move(task)); }

    void poll() override;

private:
    using Arguments = std::span<const engine::HostValue>;
    using Method = std::function<engine::HostValue(Arguments)>;

    template <typename Result, typename... Parameters>
    void addTyped(std::string_view className, std::string_view method, std::function<Result(Parameters...)> body)
    {
        const auto invoke = [body]<std::size_t... Index>([[maybe_unused]] Arguments values,
                                                         std::index_sequence<Index...>) {
            return body(std::get<std::remove_cvref_t<Parameters>>(values[Index])...);
        };
        constexpr std::index_sequence_for<Parameters...> kEach;
        const std::vector<engine::HostValue> samples{std::remove_cvref_t<Parameters>{}...};

        if constexpr (std::is_void_v<Result>) {
            methods[keyOf(className, method, engine::hostSignature(samples, {}))] = [this, invoke,
                                                                                     kEach](Arguments values) {
                later([invoke, kEach, kept = std::vector(values.begin(), values.end())] { invoke(kept, kEach); });
                return engine::HostValue();
            };
        } else {
            methods[keyOf(className, method, engine::hostSignature(samples, Result{}))] =
                [invoke, kEach](Arguments values) { return engine::HostValue(invoke(values, kEach)); };
        }
    }

    [[nodiscard]] static std::string keyOf(std::string_view className, std::string_view method,
                                           std::string_view signature);

    std::map<std::string, Method> methods;
    std::vector<std::function<void()>> tasks;
};

} // namespace tavrun::desktop
