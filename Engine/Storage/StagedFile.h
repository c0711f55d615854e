#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A file's next content, kept under a temporary name beside it until `commit` puts it in place in one step. Without a
/// commit the temporary file goes with the object and the file stays as it was. A failure is logged.
class StagedFile {
public:
    explicit StagedFile(std::string path);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    /// Writes the whole content, once, creating missing folders.
    [[nodiscard]] bool write(std::string_view bytes);
    [[nodiscard]] bool commit();

private:
    bool fail() const;

    std::string target;
    std::string temporary;
};

} // namespace engine
