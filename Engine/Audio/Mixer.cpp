#include "Engine/Audio/Mixer.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kSpeakers = 2;
/// 23 ms: short enough for a click to belong to its touch.
constexpr int kBufferFrames = 1024;
constexpr int kChannels = 32;
constexpr int kForever = -1;
/// About eight seconds of MP3.
constexpr std::uintmax_t kLongFileSize = std::uintmax_t{128} << 10;

int mixerVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME);
}

bool isLong(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size > kLongFileSize;
}

/// Looking for a sound card that is not there, ALSA writes eight lines of its own to standard error.
bool openQuietly()
{
    const int standardError = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(nowhere, STDERR_FILENO);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const bool opened = initialised && Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kSpeakers, kBufferFrames) == 0;
    dup2(standardError, STDERR_FILENO);
    close(nowhere);
    close(standardError);

    if (!opened) {
        log::info("no sound: {}", SDL_GetError());
    }
    if (initialised && !opened) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return opened;
}

} // namespace

struct Mixer::Device {
    using Chunk = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

    Device()
    {
        Mix_AllocateChannels(kChannels);
        channels.fill(kNoSound);
    }
    ~Device()
    {
        stream.reset();
        chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    Mix_Chunk* decoded(const std::string& path)
    {
        Chunk& chunk = chunks.try_emplace(path, nullptr, Mix_FreeChunk).first->second;
        if (!chunk && !damagedFiles.contains(path)) {
            // Left to close the file itself, SDL_mixer forgets to when it does not know the format.
            const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> file(SDL_RWFromFile(path.c_str(), "rb"), SDL_RWclose);
            chunk.reset(Mix_LoadWAV_RW(file.get(), 0));
            if (!chunk) {
                reportDamage(path);
            }
        }
        return chunk.get();
    }

    bool playDecoded(SoundId id, const std::string& path, bool loop, float volume)
    {
        Mix_Chunk* chunk = decoded(path);
        // With every channel busy, one more sound would not be missed.
        if (const int channel = Mix_GroupAvailable(-1); chunk != nullptr && channel >= 0) {
            channels.at(channel) = id;
            Mix_Volume(channel, mixerVolume(volume));
            Mix_PlayChannel(channel, chunk, loop ? kForever : 0);
        }
        return chunk != nullptr;
    }

    bool playStreamed(SoundId id, const std::string& path, bool loop, float volume)
    {
        stream.reset(Mix_LoadMUS(path.c_str()));
        streamId = id;
        Mix_VolumeMusic(mixerVolume(volume));
        if (!stream || Mix_PlayMusic(stream.get(), loop ? kForever : 1) != 0) {
            reportDamage(path);
            return false;
        }
        return true;
    }

    void reportDamage(const std::string& path)
    {
        if (damagedFiles.insert(path).second) {
            log::warning("{} cannot be played: {}", path, Mix_GetError());
        }
    }

    [[nodiscard]] std::optional<int> channelOf(SoundId id) const
    {
        const auto* found = std::ranges::find(channels, id);
        return found != channels.end() ? std::optional(static_cast<int>(found - channels.begin())) : std::nullopt;
    }

    std::map<std::string, Chunk> chunks;
    std::set<std::string> damagedFiles;
    /// The sound that each channel was last given.
    std::array<SoundId, kChannels> channels{};
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> stream{nullptr, Mix_FreeMusic};
    SoundId streamId = kNoSound;
};

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

bool Mixer::play(SoundId id, const std::string& path, bool loop, float volume)
{
    if (!openDevice()) {
        return true;
    }
    return isLong(path) && Mix_PlayingMusic() == 0 ? device->playStreamed(id, path, loop, volume)
                                                   : device->playDecoded(id, path, loop, volume);
}

void Mixer::stop(SoundId id)
{
    if (!isPlaying(id)) {
        return;
    }
    if (const auto channel = device->channelOf(id)) {
        Mix_HaltChannel(*channel);
    } else {
        device->stream.reset();
    }
}

void Mixer::setVolume(SoundId id, float volume)
{
    if (!isPlaying(id)) {
        return;
    }
    if (const auto channel = device->channelOf(id)) {
        Mix_Volume(*channel, mixerVolume(volume));
    } else {
        Mix_VolumeMusic(mixerVolume(volume));
    }
}

void Mixer::setPaused(SoundId id, bool paused)
{
    if (!isPlaying(id)) {
        return;
    }
    if (const auto channel = device->channelOf(id)) {
        paused ? Mix_Pause(*channel) : Mix_Resume(*channel);
    } else {
        paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    }
}

bool Mixer::isPlaying(SoundId id) const
{
    if (!device) {
        return false;
    }
    const auto channel = device->channelOf(id);
    return channel ? Mix_Playing(*channel) != 0 : id == device->streamId && Mix_PlayingMusic() != 0;
}

void Mixer::preload(std::string path)
{
    toPreload.push_back(std::move(path));
}

void Mixer::uncache()
{
    toPreload.clear();
    if (device) {
        device->chunks.clear();
        device->damagedFiles.clear();
    }
}

void Mixer::poll()
{
    if (toPreload.empty()) {
        return;
    }
    if (!isLong(toPreload.front()) && openDevice()) {
        device->decoded(toPreload.front());
    }
    toPreload.pop_front();
}

bool Mixer::openDevice()
{
    if (!clock().isStepped() && !std::exchange(deviceWasTried, true) && openQuietly()) {
        device = std::make_unique<Device>();
    }
    return device != nullptr;
}

} // namespace engine
