#include "Views/Kit/ProfilePic.h"

#include "Core/Config/Deployment.h"
#include "Core/Singleton.h"
#include "Engine/Core/Clock.h"
#include "Engine/Net/Downloader.h"
#include "Engine/Net/Url.h"
#include "Engine/Storage/Files.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tavrun {
namespace {

/// The pictures that wait for their files. It holds them, since their views may go first. A file that is already on
/// its way is not asked for again, and one whose download failed is not asked for again for a while: a list shows the
/// same friend on every pass of a scroll, and each would otherwise start another download.
class PictureDownloads final : public Singleton<PictureDownloads> {
public:
    /// How long a failed download keeps the placeholder before the file is asked for again.
    static constexpr engine::Clock::Seconds kRetryAfter{60};

    PictureDownloads()
    {
        downloader.onSuccess = [this](const engine::DownloadTask& task) { swapIn(task); };
        downloader.onFailure = [this](const engine::DownloadTask& task, std::string_view /*reason*/) {
            failedAt[task.storagePath] = engine::clock().now();
            waiting.erase(task.storagePath);
        };
    }

    /// Whether the file at that path failed to come too recently to be asked for again.
    [[nodiscard]] bool failedLately(const std::string& path) const
    {
        const auto failed = failedAt.find(path);
        return failed != failedAt.end() && engine::clock().now() - failed->second < kRetryAfter;
    }

    void start(ProfilePic* picture, std::string_view url, const std::string& path)
    {
        failedAt.erase(path);
        auto [pictures, isNew] = waiting.try_emplace(path);
        pictures->second.emplace_back(picture);
        if (isNew) {
            downloader.start({std::string(url), path, path});
        }
    }

private:
    void swapIn(const engine::DownloadTask& task)
    {
        const auto done = waiting.extract(task.storagePath);
        if (!done) {
            return;
        }
        for (const engine::Ref<ProfilePic>& each : done.mapped()) {
            ProfilePic& picture = *each;
            const float shownHeight = picture.scaleY() * picture.size().height;
            if (picture.setFile(task.storagePath)) {
                picture.scaleToHeight(shownHeight);
            }
        }
    }

    /// By the path that the file goes to.
    std::map<std::string, std::vector<engine::Ref<ProfilePic>>> waiting;
    std::map<std::string, engine::Clock::Seconds> failedAt;
    engine::Downloader downloader;
};

bool isWebAddress(std::string_view text)
{
    const std::optional<engine::Url> url = engine::Url::parse(text);
    return url && (url->scheme == "http" || url->scheme == "https");
}

std::string cachePath(std::string_view id)
{
    const std::string& writable = engine::files().writablePath();
    const std::string folder = engine::files().directoryExists(writable + "pics") ? writable + "pics/" : writable;
    return folder + std::string(id) + ".jpg";
}

std::uint32_t littleEndian(std::string_view bytes)
{
    std::uint32_t word = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
        word = word << 8U | static_cast<unsigned char>(*byte);
    }
    return word;
}

/// Cache files are named by it, so it must be the same on every run and platform, which `std::hash` is not.
std::uint32_t murmurHash2(std::string_view bytes)
{
    constexpr std::uint32_t kSeed = 0xc70f6907;
    constexpr std::uint32_t kFactor = 0x5bd1e995;

    std::uint32_t hash = kSeed ^ static_cast<std::uint32_t>(bytes.size());
    for (; bytes.size() >= 4; bytes.remove_prefix(4)) {
        const std::uint32_t word = littleEndian(bytes.substr(0, 4)) * kFactor;
        hash = (hash * kFactor) ^ ((word ^ word >> 24U) * kFactor);
    }
    if (!bytes.empty()) {
        hash = (hash ^ littleEndian(bytes)) * kFactor;
    }
    hash = (hash ^ hash >> 13U) * kFactor;
    return hash ^ hash >> 15U;
}

} // namespace

ProfilePic::ProfilePic() : Sprite(engine::Picture::frame("default_pic.png")) {}

ProfilePic* ProfilePic::createWithURL(std::string_view url, std::string_view id, bool force)
{
    auto* picture = engine::create<ProfilePic>();
    if (!engine::isPlainFileName(id) || !isWebAddress(url)) {
        return picture;
    }
    const std::string path = cachePath(id);
    if (!force && engine::files().fileExists(path)) {
        picture->setFile(path);
    } else if (force || !PictureDownloads::getInstance()->failedLately(path)) {
        picture->setName(path);
        PictureDownloads::getInstance()->start(picture, url, path);
    }
    return picture;
}

ProfilePic* ProfilePic::createWithFBID(std::string_view userId)
{
    // An avatar's id names its drawn frame; there is nothing to download for it.
    if (engine::isPlainFileName(userId) && engine::Picture::hasFrame(std::string(userId) + ".png")) {
        auto* picture = engine::create<ProfilePic>();
        picture->setFrame(std::string(userId) + ".png");
        return picture;
    }
    const std::string url = deployment().pictureUrl + engine::percentEncode(userId) + "/picture?width=150&height=150";
    return createWithURL(url, userId, false);
}

ProfilePic* ProfilePic::createWithURLOnly(std::string_view url)
{
    return createWithURL(url, std::to_string(murmurHash2(url)), false);
}

void ProfilePic::scaleToHeight(float height)
{
    if (size().height > 0) {
        setScale(height / size().height);
    }
}

} // namespace tavrun
