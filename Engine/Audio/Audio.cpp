/*
 * Keeps a list of the sounds in play beside the mixer that makes them audible, and holds the two
 * in step. Each request to play ends in `start`, which finds the file, takes an id and lists the
 * sound only if the mixer accepts it. Later changes pick sounds from the list, by id or by role,
 * and pass them to the mixer under the same id. A sound that ends by itself leaves the list only
 * when `forgetFinished` runs, at the next start or call of `playing`.
 */
#include "Engine/Audio/Audio.h"

#include "Engine/Audio/Mixer.h"
#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"

#include <algorithm>

namespace engine {

Audio::Audio() : mixer(std::make_unique<Mixer>()) {}

Audio::~Audio() = default;

SoundId Audio::play(std::string_view name, bool loop, float volume)
{
    return start({.name = std::string(name), .role = Role::ById, .loop = loop, .volume = volume});
}

void Audio::stop(SoundId id)
{
    if (std::erase_if(sounds, [&](const Sound& sound) { return sound.id == id; }) != 0) {
        mixer->stop(id);
    }
}

void Audio::stopAll()
{
    for (const Role role : {Role::ById, Role::Effect, Role::Music}) {
        stopEvery(role);
    }
}

void Audio::preload(std::string_view name)
{
    // A missing name is remembered too, so it is not searched for again.
    if (!preloaded.emplace(name).second) {
        return;
    }
    if (const std::string& path = files().shippedPath(name); !path.empty()) {
        mixer->preload(path);
    }
}

void Audio::uncacheAll()
{
    stopAll();
    mixer->uncache();
    preloaded.clear();
}

void Audio::playMusic(std::string_view name, bool loop)
{
    // Stopping first keeps at most one music sound in the list, which `setMusicPaused` relies on.
    // The old piece ends even if the new file is missing.
    stopMusic();
    start({.name = std::string(name), .role = Role::Music, .loop = loop, .volume = musicVolume});
}

void Audio::stopMusic()
{
    stopEvery(Role::Music);
}

void Audio::pauseMusic()
{
    setMusicPaused(true);
}

void Audio::resumeMusic()
{
    setMusicPaused(false);
}

void Audio::setMusicVolume(float volume)
{
    musicVolume = volume;
    setVolume(Role::Music, volume);
}

SoundId Audio::playEffect(std::string_view name, bool loop)
{
    return start({.name = std::string(name), .role = Role::Effect, .loop = loop, .volume = effectsVolume});
}

void Audio::stopAllEffects()
{
    stopEvery(Role::Effect);
}

void Audio::setEffectsVolume(float volume)
{
    effectsVolume = volume;
    setVolume(Role::Effect, volume);
}

void Audio::setSuspended(bool hold)
{
    suspended = hold;
    for (const Sound& sound : sounds) {
        // Music that the game paused stays paused when the hold ends: `false || true` is still
        // true.
        mixer->setPaused(sound.id, suspended || sound.paused);
    }
}

const std::vector<Audio::Sound>& Audio::playing()
{
    forgetFinished();
    return sounds;
}

void Audio::setObserver(std::function<void(const Sound&)> newObserver)
{
    observer = std::move(newObserver);
}

void Audio::reset()
{
    sounds.clear();
    preloaded.clear();
    // The device goes with the old mixer, and the new one may try to open it again. `nextId`
    // carries on, so an old id cannot name a new sound.
    mixer = std::make_unique<Mixer>();
    musicVolume = effectsVolume = 1;
    suspended = false;
}

SoundId Audio::start(Sound sound)
{
    forgetFinished();
    // A match plays a sound for nearly every move, and the same few of them again and again.
    const std::string& path = files().shippedPath(sound.name);
    if (path.empty()) {
        log::debug("the sound {} is missing", sound.name);
    } else if (const SoundId id = nextId++; mixer->play(id, path, sound.loop, sound.volume)) {
        // Set only on success, so the observer and the caller see `kNoSound` for a refused file.
        sound.id = id;
        sounds.push_back(sound);
        mixer->setPaused(id, suspended);
    }
    if (observer) {
        observer(sound);
    }
    return sound.id;
}

void Audio::forgetFinished()
{
    // Looping sounds stay listed until they are stopped, even without a device, when `isPlaying`
    // answers false for every id.
    std::erase_if(sounds, [this](const Sound& sound) { return !sound.loop && !mixer->isPlaying(sound.id); });
}

void Audio::stopEvery(Role role)
{
    for (const Sound& sound : sounds) {
        if (sound.role == role) {
            mixer->stop(sound.id);
        }
    }
    std::erase_if(sounds, [&](const Sound& sound) { return sound.role == role; });
}

void Audio::setVolume(Role role, float volume)
{
    for (Sound& sound : sounds) {
        if (sound.role == role) {
            sound.volume = volume;
            mixer->setVolume(sound.id, volume);
        }
    }
}

void Audio::setMusicPaused(bool paused)
{
    const auto music = std::ranges::find(sounds, Role::Music, &Sound::role);
    if (music != sounds.end()) {
        music->paused = paused;
        mixer->setPaused(music->id, suspended || paused);
    }
}

Audio& audio()
{
    return immortal<Audio>();
}

} // namespace engine
