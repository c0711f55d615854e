#pragma once

#include "Benchmarks/Programs/Round.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

/// A child process whose input and output are pipes to this one. It is ended when the object goes. One that fails
/// ends the benchmarks.
class Process {
public:
    enum class Log { Shown, Dropped };

    /// `environment` holds NAME=VALUE settings on top of this process's own.
    explicit Process(const std::vector<std::string>& command, const std::vector<std::string>& environment = {},
                     Log log = Log::Shown);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    [[nodiscard]] std::string readLine();
    [[nodiscard]] pid_t processId() const { return id; }
    /// These are for the programs that serve rounds.
    void awaitReady();
    [[nodiscard]] Round playRound();

private:
    void read(void* bytes, std::size_t count);

    std::string name;
    pid_t id = 0;
    int input = -1;
    int output = -1;
};

} // namespace bench
