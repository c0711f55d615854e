#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

/// The root of the checkout.
[[nodiscard]] std::filesystem::path sourceFolder();

/// The build folder, which holds bin/, lib/ and the built Resources/.
[[nodiscard]] std::filesystem::path buildFolder();

/// A new, empty folder that goes, with everything in it, when the object does.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return folder; }

    /// Writes a file below the folder, making the folders on its way, and answers its full path.
    std::string write(const std::filesystem::path& name, std::string_view content) const;

private:
    std::filesystem::path folder;
};

} // namespace support
