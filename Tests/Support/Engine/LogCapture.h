#pragma once

#include "Engine/Core/Log.h"

#include <string>
#include <vector>

namespace support {

/// Collects the log for as long as it lives.
class LogCapture {
public:
    LogCapture()
    {
        engine::log::redirect([this](engine::log::Level level, std::string_view line) {
            lines.emplace_back(line);
            if (level >= engine::log::Level::Warning) {
                problems.emplace_back(line);
            }
        });
    }
    ~LogCapture() { engine::log::redirect({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
    /// The warnings and errors among them.
    std::vector<std::string> problems;
};

} // namespace support
