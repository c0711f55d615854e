/*
 * Runs each case for build versions 23 and 24 and expects the same outcome from both. Cases drive
 * the shared sound controller and read back what the audio engine is playing, as short texts with
 * the volume in percent.
 */
#include "Controllers/SoundController.h"

#include "Core/UserLocalStorage.h"
#include "Engine/Audio/Audio.h"
#include "Tests/Platform/PlatformTest.h"

namespace tavrun {
namespace {

using engine::audio;
using testing::ElementsAre;
using testing::IsEmpty;

/// On both sides of the build version at which the way of playing changes.
class Sounds : public PlatformTest, public testing::WithParamInterface<int> {
protected:
    // Has to be answered before the test body asks for a sound, because the first build version
    // the host names is kept.
    Sounds() { host.answer("DeviceInfoInterface.getBuildVersion", GetParam()); }
    ~Sounds() override
    {
        // A test's observer may refer to a list local to its body, which is gone by now, so it is
        // removed before the reset.
        audio().setObserver({});
        audio().reset();
    }

    static SoundController& sounds() { return *SoundController::sharedController(); }

    /// Such as "bgm-1.mp3 60%".
    static std::string describe(const engine::Audio::Sound& sound)
    {
        return sound.name
            + (sound.paused ? " paused" : " " + std::to_string(static_cast<int>(sound.volume * 100)) + "%");
    }

    static std::vector<std::string> playing()
    {
        std::vector<std::string> all;
        std::ranges::transform(audio().playing(), std::back_inserter(all), describe);
        return all;
    }
};

INSTANTIATE_TEST_SUITE_P(BuildVersion, Sounds, testing::Values(23, 24));

TEST_P(Sounds, MusicObeysItsOwnSwitchAndStopsPausesAndResumes)
{
    // The sound switch does not touch the music, a second start adds no second track, and cleaning
    // up loops leaves the music running.
    UserLocalStorage::getInstance()->setSound(false);
    sounds().playMainBackground();
    sounds().playMainBackground();
    sounds().cleanLoopSounds();
    EXPECT_THAT(playing(), ElementsAre("bgm-1.mp3 60%"));

    sounds().toggleMusic(false);
    // Switching music off mutes the track without stopping it, so switching it on needs no
    // restart.
    EXPECT_THAT(playing(), ElementsAre("bgm-1.mp3 0%"));
    sounds().toggleMusic(true);
    sounds().pauseBackgroundMusic();
    EXPECT_THAT(playing(), ElementsAre("bgm-1.mp3 paused"));
    sounds().unpauseBackgroundMusic();
    EXPECT_THAT(playing(), ElementsAre("bgm-1.mp3 60%"));
    sounds().stopBackgroundMusic();
    EXPECT_THAT(playing(), IsEmpty());
}

TEST_P(Sounds, EffectsFollowTheStoredSwitchAndFallBackToTheSoundFolder)
{
    std::vector<std::string> asked;
    audio().setObserver([&](const engine::Audio::Sound& sound) { asked.push_back(describe(sound)); });

    sounds().playSound("click.mp3");
    UserLocalStorage::getInstance()->setSound(false);
    sounds().playSound("missing.mp3");
    // A sound that is not found under its plain name is asked for in the sound folder. With the
    // switch off it is still played, at volume zero.
    EXPECT_THAT(asked, ElementsAre("click.mp3 100%", "Sound/missing.mp3 0%"));
}

TEST_P(Sounds, ALoopPlaysOnceUnderItsName)
{
    sounds().playLastSecSound();
    sounds().playLoopSound("matching_loop.mp3");
    // A loop that is already running is not started again, so its name appears once below.
    sounds().playLastSecSound();
    EXPECT_THAT(playing(), ElementsAre("matching_loop.mp3 100%", "last_sec.mp3 100%"));

    sounds().stopLastSecSound();
    // Stopping a loop that never ran has no effect on the others.
    sounds().stopLoopSound("never.mp3");
    EXPECT_THAT(playing(), ElementsAre("matching_loop.mp3 100%"));
    sounds().cleanLoopSounds();
    EXPECT_THAT(playing(), IsEmpty());
}

TEST_P(Sounds, AResetEndsTheLoopsAndReadsTheSwitchesAgain)
{
    sounds().playLastSecSound();
    // Written to storage only, without telling the running controller. The one made after the
    // reset reads it, and the music starts muted.
    UserLocalStorage::getInstance()->setSFX(false);
    SoundController::reset();

    sounds().playMainBackground();
    EXPECT_THAT(playing(), ElementsAre("bgm-1.mp3 0%"));
}

} // namespace
} // namespace tavrun
