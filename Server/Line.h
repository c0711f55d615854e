#pragma once

#include <string>

namespace tavrun::server {

/// One client's connection, as the protocol sees it. Neither call reports back from inside itself.
class Line {
public:
    virtual ~Line() = default;

    virtual void send(std::string frame) = 0;
    /// Closes behind the frames already sent.
    virtual void close() = 0;
};

} // namespace tavrun::server
