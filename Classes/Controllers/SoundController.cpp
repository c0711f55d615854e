/*
 * Turns sound names into files and starts them through the engine's audio, with volumes derived
 * from the two stored switches. Effects pass through startEffect, which picks one of two engine
 * paths by the device's build version; loops also leave their id in a map, so that they can be
 * stopped by name. Music bypasses that path and has a volume of its own. A switch that is off
 * means volume zero, not that playback is skipped.
 */
#include "Controllers/SoundController.h"

#include "Core/Config/GameConstant.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Storage/Files.h"
#include "Platform/DeviceInfoInterface.h"

namespace tavrun {
namespace {

using engine::audio;

constexpr float kMusicVolume = 0.6f;
constexpr auto kMainMusic = "bgm-1.mp3";
constexpr auto kLastSecondsTick = "last_sec.mp3";

constexpr int kLastBuildWithoutSoundIds = 23;

bool playsById()
{
    // Strictly greater: build 23 still shares one effects volume, and 24 is the first to play by
    // id.
    return DeviceInfoInterface::getInstance()->getBuildVersion() > kLastBuildWithoutSoundIds;
}

} // namespace

SoundController::SoundController()
{
    // The music switch is the stored value called SFX; the effects switch is the one called Sound.
    toggleMusic(UserLocalStorage::getInstance()->getSFX());
    toggleSound(UserLocalStorage::getInstance()->getSound());
}

void SoundController::reset()
{
    Singleton::reset();
    if (playsById()) {
        audio().uncacheAll();
    } else {
        audio().stopAllEffects();
    }
}

void SoundController::toggleSound(bool on)
{
    effectsVolume = on ? 1.0f : 0.0f;
}

void SoundController::toggleMusic(bool on)
{
    musicVolume = on ? kMusicVolume : 0.0f;
    // Passed on at once because nothing else updates music that is already playing, whereas
    // effectsVolume waits for the next effect.
    audio().setMusicVolume(musicVolume);
}

void SoundController::playSound(std::string_view name)
{
    startEffect(name, false);
}

void SoundController::playLoopSound(std::string_view name)
{
    // The old loop must go first: emplace does not replace an existing key, so the new id would be
    // lost and that loop could no longer be stopped by name.
    stopLoopSound(name);
    // A sound that failed to start is not recorded, so a later stop finds nothing to do.
    if (const engine::SoundId id = startEffect(name, true); id != engine::kNoSound) {
        loops.emplace(name, id);
    }
}

void SoundController::stopLoopSound(std::string_view name)
{
    if (const auto loop = loops.find(name); loop != loops.end()) {
        audio().stop(loop->second);
        loops.erase(loop);
    }
}

void SoundController::cleanLoopSounds()
{
    // The map is emptied before the walk, and the loop works on the old contents.
    for (const auto& [name, id] : std::exchange(loops, {})) {
        audio().stop(id);
    }
}

void SoundController::playLastSecSound()
{
    playLoopSound(kLastSecondsTick);
}

void SoundController::stopLastSecSound()
{
    stopLoopSound(kLastSecondsTick);
}

void SoundController::playBackgroundMusic(std::string_view name, bool /*loop*/)
{
    // Set before the start, so that music begins at the right level. With the switch off it plays
    // at zero, and toggleMusic can make it audible without a restart.
    audio().setMusicVolume(musicVolume);
    audio().playMusic(getSoundFileName(name), true);
}

void SoundController::playMainBackground()
{
    playBackgroundMusic(kMainMusic, true);
}

void SoundController::stopBackgroundMusic()
{
    audio().stopMusic();
}

void SoundController::pauseBackgroundMusic()
{
    audio().pauseMusic();
}

void SoundController::unpauseBackgroundMusic()
{
    audio().resumeMusic();
}

void SoundController::stopAllSound()
{
    if (playsById()) {
        audio().stopAll();
    } else {
        audio().stopAllEffects();
    }
}

void SoundController::preloadEffects(std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names) {
        audio().preload(getSoundFileName(name));
    }
}

void SoundController::preloadSoundsLobby()
{
    preloadEffects({"click.mp3", "firework.mp3", "new_level.mp3"});
    // A decoded sound stays in memory, and the board games never play the wheel's.
    if (!GameConstant::isBoardGame()) {
        preloadEffects({"wordFormed.mp3", "word_entry.mp3", "re_make_word.mp3", "tilePress1.mp3", "tilePress2.mp3",
                        "tilePress3.mp3"});
    }
}

void SoundController::preloadSoundsGame()
{
    preloadEffects({"matching_loop.mp3", "dice_roll.mp3", "my_turn.mp3", "opp_turn.mp3", "token_move.mp3"});
}

const std::string& SoundController::getSoundFileName(std::string_view name)
{
    auto known = soundFiles.find(name);
    if (known == soundFiles.end()) {
        // For example, "click.mp3" stays as it is if the file is found under that name, and
        // becomes "Sound/click.mp3" if not.
        std::string file = std::string(engine::files().fileExists(name) ? "" : "Sound/").append(name);
        known = soundFiles.emplace(name, std::move(file)).first;
    }
    // The reference stays valid when more names are added, since a std::map does not move its
    // entries.
    return known->second;
}

int SoundController::startEffect(std::string_view name, bool loop)
{
    // Brings effectsVolume up to date with the stored switch. A muted effect still starts and
    // still has an id, only at volume zero.
    toggleSound(UserLocalStorage::getInstance()->getSound());
    const std::string file = getSoundFileName(name);
    if (playsById()) {
        return audio().play(file, loop, effectsVolume);
    }
    // This path has no volume per sound, so the shared one must be set before the effect starts.
    audio().setEffectsVolume(effectsVolume);
    return audio().playEffect(file, loop);
}

} // namespace tavrun
