#pragma once

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Pollable.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {

/// The sound device and the decoded files, behind `Audio`. Short files are decoded once and kept; one long file at a
/// time is decoded as it plays, since decoding minutes of music at once would hold up a frame. Files are given by their
/// full paths.
class Mixer final : public Pollable {
public:
    Mixer();
    ~Mixer() override;

    /// False when the file is damaged. Without a device nothing is decoded, and nothing plays.
    bool play(SoundId id, const std::string& path, bool loop, float volume);
    void stop(SoundId id);
    void setVolume(SoundId id, float volume);
    void setPaused(SoundId id, bool paused);
    [[nodiscard]] bool isPlaying(SoundId id) const;

    void preload(std::string path);
    /// Nothing may be playing.
    void uncache();

    /// Decodes one of the files to preload, from the second frame that has any on.
    void poll() override;

private:
    struct Device;

    [[nodiscard]] bool openDevice();

    std::unique_ptr<Device> device;
    bool deviceWasTried = false;
    bool hasWaitedAFrame = false;
    std::deque<std::string> toPreload;
};

} // namespace engine
