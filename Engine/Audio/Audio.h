#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Mixer;

/// Names one playing of a sound. Ids are never reused.
using SoundId = int;
inline constexpr SoundId kNoSound = -1;

/// Sound, through two fronts over one mixer: sounds by id, each with its own volume; and one piece of music beside
/// effects that share a volume. Files are found through the search paths, and volumes run from 0 to 1.
///
/// A missing file or sound device is silent. The device is opened when first needed, and never on the stepped clock;
/// without it a sound that does not loop is over at once.
class Audio {
public:
    enum class Role { ById, Effect, Music };

    struct Sound {
        /// `kNoSound` when the file is missing or damaged.
        SoundId id = kNoSound;
        std::string name;
        Role role = Role::ById;
        bool loop = false;
        float volume = 1;
        bool paused = false;
    };

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// `kNoSound` when the file is missing or damaged.
    SoundId play(std::string_view name, bool loop = false, float volume = 1);
    /// Stops a sound or an effect. An id that is not playing is harmless.
    void stop(SoundId id);
    void stopAll();
    /// Has the file decoded during one of the next frames, so that playing it need not wait. A name is looked for only
    /// the first time, until the decoded files are forgotten.
    void preload(std::string_view name);
    /// Stops everything and forgets the decoded files.
    void uncacheAll();

    /// Takes the place of the music that is playing.
    void playMusic(std::string_view name, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);

    SoundId playEffect(std::string_view name, bool loop = false);
    void stopAllEffects();
    /// Also reaches the effects that are playing.
    void setEffectsVolume(float volume);

    /// Holds all sound while the app is in the background, without changing what is playing or paused.
    void setSuspended(bool suspended);

    /// What is playing or paused, oldest first.
    [[nodiscard]] const std::vector<Sound>& playing();
    /// Tells `observer` of every sound that is asked for, with or without a device; an empty one undoes that.
    void setObserver(std::function<void(const Sound&)> observer);

    /// Stops everything, closes the device and restores the volumes.
    void reset();

private:
    SoundId start(Sound sound);
    void forgetFinished();
    void stopEvery(Role role);
    void setVolume(Role role, float volume);
    void setMusicPaused(bool paused);

    std::unique_ptr<Mixer> mixer;
    std::vector<Sound> sounds;
    std::set<std::string, std::less<>> preloaded;
    std::function<void(const Sound&)> observer;
    SoundId nextId = 0;
    float musicVolume = 1;
    float effectsVolume = 1;
    bool suspended = false;
};

[[nodiscard]] Audio& audio();

} // namespace engine
