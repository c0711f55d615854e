/*
 * Checks the audio in two ways: by its own list of playing sounds, and by what SDL's disk driver
 * writes to a file in place of a loudspeaker. The test sounds hold one constant level, so a mix is
 * a plain sum and the tail of the recording tells what plays and how loud. Environment variables
 * choose the driver and must be set before the first play of a test. The device works on its own
 * in real time, so hears polls the recording until the expected level turns up.
 */
#include "Engine/Audio/Audio.h"

#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Engine/SteppedClock.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>
#include <tuple>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Role = Audio::Role;

constexpr std::uint32_t kRate = 44100;

/// A stereo WAV file that holds one level throughout, so that a recording shows who played and how loud.
std::string steadySound(std::int16_t level, std::uint32_t frames)
{
    std::string bytes;
    // Appends the raw bytes of the values, so the type of an argument decides its width in the
    // file, and the machine must be little-endian as WAV is.
    const auto put = [&](auto... values) {
        (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    };
    bytes += "RIFF";
    // A frame is four bytes, two channels of 16 bits, and 36 bytes of header count as well: the
    // click of 4410 frames gives 17640 + 36 = 17676.
    put(36 + 4 * frames);
    bytes += "WAVEfmt ";
    // The plain 16 is an int and fills the four bytes of the chunk size; the fields with an
    // explicit type are two bytes wide.
    put(16, std::uint16_t{1}, std::uint16_t{2}, kRate, 4 * kRate, std::uint16_t{4}, std::uint16_t{16});
    bytes += "data";
    put(4 * frames);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        put(level, level);
    }
    return bytes;
}

// The order of the members matters: the folder comes first because the sounds are written into it,
// and audio last, so that it is destroyed before the folder is.
struct AudioTest : testing::Test {
    /// Waits until the device's recording ends in this level.
    [[nodiscard]] bool hears(std::int16_t level) const
    {
        // Gives up after 2000 waits of 5 ms, about ten seconds.
        for (int attempt = 0; attempt < 2000; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Compares just the last sample, so levels heard earlier do not count.
            if (files().read(recording).ends_with({reinterpret_cast<const char*>(&level), sizeof level})) {
                return true;
            }
        }
        return false;
    }

    support::TempFolder folder;
    support::LogCapture log;
    std::string recording = folder.path() / "recording.raw";
    std::string click = folder.write("click.wav", steadySound(1024, kRate / 10));
    std::string music = folder.write("music.wav", steadySound(8192, kRate));
    Audio audio;
};

TEST_F(AudioTest, TheFrontsKeepTheirOwnSoundsAndVolumes)
{
    const support::SteppedClock time;
    std::vector<SoundId> askedFor;
    // Called for a sound that cannot be found too, then with kNoSound as its id.
    audio.setObserver([&](const Audio::Sound& sound) { askedFor.push_back(sound.id); });

    audio.play(click);
    const SoundId loop = audio.play(click, true, 0.25F);
    audio.playMusic(click);
    // Takes the place of the music just started, so id 2 is missing from the list below.
    audio.playMusic(music);
    const SoundId effect = audio.playEffect(click, true);
    audio.play("missing.mp3", true);
    audio.setMusicVolume(0.5F);
    audio.setEffectsVolume(0);
    audio.pauseMusic();

    EXPECT_THAT(askedFor, ElementsAre(0, 1, 2, 3, 4, kNoSound));
    // The volumes set afterwards reach the music and the effect already playing, while the loop
    // keeps the 0.25 it was started with. The single click with id 0 is not listed.
    EXPECT_THAT(audio.playing(),
                ElementsAre(FieldsAre(loop, click, Role::ById, true, 0.25F, false),
                            FieldsAre(3, music, Role::Music, true, 0.5F, true),
                            FieldsAre(effect, click, Role::Effect, true, 0.0F, false)));
    audio.stopAllEffects();
    audio.stop(loop);
    EXPECT_THAT(audio.playing(), ElementsAre(Field(&Audio::Sound::role, Role::Music)));
    // Dropping the cached sounds also ends what still plays, here the music. The ids go on
    // counting afterwards.
    audio.uncacheAll();
    EXPECT_THAT(audio.playing(), IsEmpty());
    EXPECT_GT(audio.play(click), effect);
    EXPECT_THAT(log.problems, IsEmpty());
}

TEST_F(AudioTest, TheDeviceHearsTheMix)
{
    // The fixture has built audio by now, so this relies on the device being opened no earlier
    // than the first play.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);

    const SoundId finished = audio.play(click);
    audio.playMusic(music);
    // While the click of a tenth of a second plays, the sum is 8192 + 1024. The bare 8192 shows
    // that the click has ended, which makes its id stale.
    ASSERT_TRUE(hears(8192));
    const SoundId loop = audio.play(click, true, 0.5F);
    audio.stop(finished);
    ASSERT_TRUE(hears(8192 + 512)) << "a stale id stops nothing, though its channel is in use again";
    audio.setMusicVolume(0.5F);
    ASSERT_TRUE(hears(4096 + 512));
    // Pausing and suspending are kept apart: the end of the suspension brings back the 512 of the
    // loop but not the music.
    audio.pauseMusic();
    audio.setSuspended(true);
    ASSERT_TRUE(hears(0));
    audio.setSuspended(false);
    ASSERT_TRUE(hears(512)) << "the music stays paused";
    audio.resumeMusic();
    audio.stop(loop);
    ASSERT_TRUE(hears(4096));

    const std::string damaged = folder.write("damaged.mp3", "no sound");
    EXPECT_EQ(audio.play(damaged), kNoSound);
    // The second try fails as well but adds no second line to the log.
    EXPECT_EQ(audio.play(damaged), kNoSound);
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr(damaged)));
    audio.uncacheAll();
    EXPECT_TRUE(hears(0));
}

TEST_F(AudioTest, ASoundIsLookedForAgainWhereTheResourcesMoved)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    // The settings of files() are shared with other code in the process, so they are saved here
    // and put back at the end.
    const std::string root = files().resourceRoot();
    const std::vector<std::string> searchPaths = files().searchPaths();
    const std::string here = folder.path().string();
    folder.write("first/tone.wav", steadySound(1024, kRate));
    folder.write("second/tone.wav", steadySound(2048, kRate));
    folder.write("other/second/tone.wav", steadySound(4096, kRate));
    // The moves add up: the last keeps the search order of the one before and so finds
    // other/second/tone.wav. The level differs from file to file and tells which one was played.
    const std::tuple<const char*, std::function<void()>, std::int16_t> moves[] = {
        {"where it was found", [] {}, 1024},
        {"another search path",
         [] {
             files().setSearchPaths({"second", "first"});
         },
         2048},
        {"another resource root", [&] { files().setResourceRoot(here + "/other"); }, 4096},
    };
    files().setResourceRoot(here);
    files().setSearchPaths({"first", "second"});
    for (const auto& [move, apply, level] : moves) {
        apply();
        const SoundId tone = audio.play("tone.wav", true);
        EXPECT_TRUE(hears(level)) << move;
        audio.stop(tone);
    }

    // The miss must not be remembered, since the same name has to be found once the file exists.
    EXPECT_EQ(audio.play("late.wav"), kNoSound);
    folder.write("other/first/late.wav", steadySound(512, kRate));
    EXPECT_NE(audio.play("late.wav", true), kNoSound) << "a file that came later is not found";
    EXPECT_TRUE(hears(512));
    audio.stopAll();
    // The checks above do not stop the test when they fail, so these lines are still reached.
    files().setResourceRoot(root);
    files().setSearchPaths(searchPaths);
    EXPECT_THAT(log.problems, IsEmpty());
}

TEST_F(AudioTest, AMissingDeviceIsNoError)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    audio.playMusic(music);
    // A sound gets its id even though no device can play it.
    EXPECT_NE(audio.play(click), kNoSound);
    audio.stopAll();
    EXPECT_THAT(log.problems, IsEmpty());
}

} // namespace
} // namespace engine
