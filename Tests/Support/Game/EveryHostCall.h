#pragma once

#include <string>

namespace support {

/// Makes every call that the game and the engine can make to their host, once each, with arguments that can be told
/// apart. Gives the answers to the questions among them, with blanks between.
std::string makeEveryHostCall();

} // namespace support
