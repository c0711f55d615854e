/*
 * Plays files through SDL_mixer, which is loaded at run time when the sound device is first
 * opened. Short files are decoded whole into `Device::chunks` and played on a free channel, while
 * a long file is streamed if the one music stream is idle. `Device` remembers which id each
 * channel and the stream were last given, and later calls use that to find their target. Stopping,
 * pausing and changing the volume ask `isPlaying` first, which also covers having no device.
 * `poll` decodes queued files ahead, at most one per call.
 */
#include "Engine/Audio/Mixer.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/LateLibrary.h"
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

/// SDL_mixer's functions. The library and the two dozen decoders behind it are opened with the sound device, after
/// the first picture, rather than at start.
struct SdlMixer {
    // A member added here also needs a `find` in `loadMixer`, or it stays null.
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
};

/// Null, with one log line, where the library is missing.
const SdlMixer* loadMixer()
{
    static const std::optional<SdlMixer> loaded = []() -> std::optional<SdlMixer> {
        // `LateLibrary` does not close its handle, so the pointers found here outlive this local.
        // One missing function gives up the whole library, so callers need not test single
        // pointers.
        const LateLibrary library{"libSDL2_mixer-2.0.so.0"};
        const auto find = [&library](auto& function, const char* name) { return library.find(function, name); };
        SdlMixer found;
        if (find(found.allocateChannels, "Mix_AllocateChannels") && find(found.closeAudio, "Mix_CloseAudio")
            && find(found.freeChunk, "Mix_FreeChunk") && find(found.freeMusic, "Mix_FreeMusic")
            && find(found.groupAvailable, "Mix_GroupAvailable") && find(found.haltChannel, "Mix_HaltChannel")
            && find(found.loadMusic, "Mix_LoadMUS") && find(found.loadWav, "Mix_LoadWAV_RW")
            && find(found.openAudio, "Mix_OpenAudio") && find(found.pause, "Mix_Pause")
            && find(found.pauseMusic, "Mix_PauseMusic") && find(found.playChannel, "Mix_PlayChannel")
            && find(found.playMusic, "Mix_PlayMusic") && find(found.playing, "Mix_Playing")
            && find(found.playingMusic, "Mix_PlayingMusic") && find(found.quit, "Mix_Quit")
            && find(found.resume, "Mix_Resume") && find(found.resumeMusic, "Mix_ResumeMusic")
            && find(found.volume, "Mix_Volume") && find(found.volumeMusic, "Mix_VolumeMusic")) {
            return found;
        }
        log::info("no sound: SDL_mixer cannot be loaded");
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

/// Once the device is open.
const SdlMixer& mix()
{
    // Dereferenced without a test, so `loadMixer` must have answered non-null before;
    // `openQuietly` makes sure of that before a `Device` is built.
    return *loadMixer();
}

int mixerVolume(float volume)
{
    // The clamp matters below 0 too, since SDL_mixer takes a negative volume as a question and
    // changes nothing. 0.5 becomes 64 of 128, and 1.5 becomes 128.
    return static_cast<int>(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME);
}

bool isLong(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file of exactly 131072 bytes is still short, and so is one whose size cannot be read.
    return !error && size > kLongFileSize;
}

/// Looking for a sound card that is not there, ALSA writes eight lines of its own to standard error.
bool openQuietly()
{
    const int standardError = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(nowhere, STDERR_FILENO);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const bool opened = initialised && loadMixer() != nullptr
        && mix().openAudio(kSampleRate, MIX_DEFAULT_FORMAT, kSpeakers, kBufferFrames) == 0;
    // Standard error comes back before the log line below, which would otherwise be lost as well.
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
        mix().allocateChannels(kChannels);
        // Ids start at 0, so the zeros that the array begins with would pass for the first sound.
        channels.fill(kNoSound);
    }
    ~Device()
    {
        // Music and chunks have to be freed while the audio is still open; left to the members'
        // own destructors, that would happen after `closeAudio`.
        stream.reset();
        chunks.clear();
        mix().closeAudio();
        mix().quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    Mix_Chunk* decoded(const std::string& path)
    {
        // A file that failed keeps a null entry, and `damagedFiles` saves reading it again at the
        // next play. The chunk stays owned by `chunks`, until `uncache` or the end of the device.
        Chunk& chunk = chunks.try_emplace(path, nullptr, mix().freeChunk).first->second;
        if (!chunk && !damagedFiles.contains(path)) {
            // Left to close the file itself, SDL_mixer forgets to when it does not know the format.
            const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> file(SDL_RWFromFile(path.c_str(), "rb"), SDL_RWclose);
            chunk.reset(mix().loadWav(file.get(), 0));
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
        if (const int channel = mix().groupAvailable(-1); chunk != nullptr && channel >= 0) {
            // Replaces the id of a sound that has ended here, which from now on finds no channel.
            channels.at(channel) = id;
            mix().volume(channel, mixerVolume(volume));
            // A channel counts the repeats after the first playing, so 0 plays once; `playMusic`
            // counts the playings, so there it takes 1.
            mix().playChannel(channel, chunk, loop ? kForever : 0);
        }
        // Also true when all channels were busy: nothing plays then, but the file is not damaged.
        return chunk != nullptr;
    }

    bool playStreamed(SoundId id, const std::string& path, bool loop, float volume)
    {
        stream.reset(mix().loadMusic(path.c_str()));
        streamId = id;
        mix().volumeMusic(mixerVolume(volume));
        if (!stream || mix().playMusic(stream.get(), loop ? kForever : 1) != 0) {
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
        // An id stays here after its sound has ended, until the channel is given away, so a match
        // alone does not mean that it is playing.
        const auto* found = std::ranges::find(channels, id);
        return found != channels.end() ? std::optional(static_cast<int>(found - channels.begin())) : std::nullopt;
    }

    std::map<std::string, Chunk> chunks;
    std::set<std::string> damagedFiles;
    /// The sound that each channel was last given.
    std::array<SoundId, kChannels> channels{};
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> stream{nullptr, mix().freeMusic};
    SoundId streamId = kNoSound;
};

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

bool Mixer::play(SoundId id, const std::string& path, bool loop, float volume)
{
    if (!openDevice()) {
        // No device is not damage, so `Audio` gives the sound an id and lists it as usual.
        return true;
    }
    // There is one stream, and paused music still counts as playing. A second long file is
    // therefore decoded whole and takes a channel.
    return isLong(path) && mix().playingMusic() == 0 ? device->playStreamed(id, path, loop, volume)
                                                     : device->playDecoded(id, path, loop, volume);
}

void Mixer::stop(SoundId id)
{
    if (!isPlaying(id)) {
        return;
    }
    if (const auto channel = device->channelOf(id)) {
        mix().haltChannel(*channel);
    } else {
        // The id is playing but has no channel, so it is the stream; freeing the music also halts
        // it.
        device->stream.reset();
    }
}

void Mixer::setVolume(SoundId id, float volume)
{
    if (!isPlaying(id)) {
        return;
    }
    if (const auto channel = device->channelOf(id)) {
        mix().volume(*channel, mixerVolume(volume));
    } else {
        mix().volumeMusic(mixerVolume(volume));
    }
}

void Mixer::setPaused(SoundId id, bool paused)
{
    if (!isPlaying(id)) {
        return;
    }
    if (const auto channel = device->channelOf(id)) {
        paused ? mix().pause(*channel) : mix().resume(*channel);
    } else {
        paused ? mix().pauseMusic() : mix().resumeMusic();
    }
}

bool Mixer::isPlaying(SoundId id) const
{
    if (!device) {
        return false;
    }
    const auto channel = device->channelOf(id);
    return channel ? mix().playing(*channel) != 0 : id == device->streamId && mix().playingMusic() != 0;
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
    // Opening the device and decoding a file would hold up the first picture by a tenth of the start.
    if (toPreload.empty() || !std::exchange(hasWaitedAFrame, true)) {
        return;
    }
    // A long file leaves the queue undecoded, since decoding it whole is what streaming avoids.
    // With three short files queued at the start, the first poll only waits and the next three
    // decode one each.
    if (!isLong(toPreload.front()) && openDevice()) {
        device->decoded(toPreload.front());
    }
    toPreload.pop_front();
}

bool Mixer::openDevice()
{
    // The clock is asked first, so that a stepped clock does not use up the single try. A failed
    // try is not repeated by this mixer.
    if (!clock().isStepped() && !std::exchange(deviceWasTried, true) && openQuietly()) {
        device = std::make_unique<Device>();
    }
    return device != nullptr;
}

} // namespace engine
