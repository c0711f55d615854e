#pragma once

#include "Core/Singleton.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace tavrun {

/// Every sound of the game goes through here, by file name, and so obeys the player's two switches. Newer devices play
/// effects by id, each at its own volume; on older ones the effects share a volume. Music is the same on both.
class SoundController final : public Singleton<SoundController> {
public:
    SoundController();

    /// Also silences whatever effects are playing.
    static void reset();

    void initListeners() {}

    /// Sounds that are playing keep their volume. The stored switch is read again before each effect.
    void toggleSound(bool on);
    /// Reaches the music that is playing.
    void toggleMusic(bool on);

    void playSound(std::string_view name);

    /// Takes the place of a loop of the same name.
    void playLoopSound(std::string_view name);
    void stopLoopSound(std::string_view name);
    /// Stops every loop; the music is not one of them.
    void cleanLoopSounds();
    /// The ticking of a turn's last seconds.
    void playLastSecSound();
    void stopLastSecSound();

    /// Starts from the beginning. Music always loops, whatever the flag says.
    void playBackgroundMusic(std::string_view name, bool loop);
    void playMainBackground();
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void unpauseBackgroundMusic();

    void stopAllSound();

    void preloadEffects(std::initializer_list<std::string_view> names);
    void preloadSoundsLobby();
    void preloadSoundsGame();

    /// The name itself when the search paths have it, else the name below "Sound/". The shipped files do not change
    /// while the game runs, so each name is looked for once.
    [[nodiscard]] const std::string& getSoundFileName(std::string_view name);

private:
    /// Answers the engine's id of the sound.
    int startEffect(std::string_view name, bool loop);

    /// By the name that the caller gave.
    std::map<std::string, int, std::less<>> loops;
    /// What `getSoundFileName` found, by the name that it was given.
    std::map<std::string, std::string, std::less<>> soundFiles;
    float effectsVolume = 0;
    float musicVolume = 0;
};

} // namespace tavrun
