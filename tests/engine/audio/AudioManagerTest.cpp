/*
 * Drives the sound manager by hand, frame by frame, and checks which sounds start, when, and with
 * what outcome. A play goes to the back end at once or waits in a pending list until update has
 * run through its delay, and it is listed in played() when its turn comes. The first group uses
 * the silent back end, which records its starts; the second runs the same tests on that one and on
 * SDL_mixer with the dummy driver. Delays advance only through update, so no test has to sleep.
 */
#include "engine/audio/AudioManager.h"
#include "tests/support/FrameStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Runtime.h"
#include "tests/engine/audio/AudioTestContent.h"

namespace {

using engine::AudioManager;
using engine::SoundOutcome;
using engine::SoundPlay;

using testsupport::kFrame;

// One frame is a sixtieth of a second, so six of them make 0.1 s.
void frames(AudioManager& audio, int n) {
    for (int i = 0; i < n; ++i) audio.update(kFrame);
}

// ---------------------------------------------------------------------------------------
// Behaviour that reads the recorder's own list of starts.

class AudioManagerRecorder : public ::testing::Test {
protected:
    AudioManagerRecorder() {
        auto owned = std::make_unique<engine::SilentAudioBackend>();
        // The pointer is taken before the move, after which owned is empty.
        recorder = owned.get();
        audio = std::make_unique<AudioManager>(std::move(owned));
    }

    AudioTestContent content;
    engine::SilentAudioBackend* recorder = nullptr;  // owned by audio
    std::unique_ptr<AudioManager> audio;
};

TEST_F(AudioManagerRecorder, NamedPlaysAreRecordedWithPitchAndDelayWhenTheyStart) {
    audio->play("shot");                 // now, inside the call
    audio->play("shot", 1.5f, 0.3f);     // due on frame 18
    audio->play("long", 0.75f, 0.1f);    // due on frame 6, so it starts first
    audio->play("long", 1.f, 0.1f);      // same moment: after the one asked for first

    ASSERT_EQ(audio->played().size(), 1u);
    // played() lists only what has had its turn; the three delayed plays are counted as pending
    // instead.
    EXPECT_EQ(audio->pendingCount(), 3u);
    frames(*audio, 5);
    EXPECT_EQ(audio->played().size(), 1u) << "a 0.1 s delay must not end after 5 frames";
    frames(*audio, 1);
    EXPECT_EQ(audio->played().size(), 3u);
    // With the six frames already run this makes 17, one short of the 18 that 0.3 s needs.
    frames(*audio, 11);
    EXPECT_EQ(audio->played().size(), 3u) << "a 0.3 s delay must not end after 17 frames";
    frames(*audio, 1);
    ASSERT_EQ(audio->played().size(), 4u);
    EXPECT_EQ(audio->pendingCount(), 0u);

    struct Expected {
        const char* name;
        float pitch;
        float delay;
        int startFrame;
    };
    // Listed in order of start, not of request: the 0.3 s shot was asked for second and comes
    // last.
    const Expected expected[] = {{"shot", 1.f, 0.f, 0}, {"long", 0.75f, 0.1f, 6}, {"long", 1.f, 0.1f, 6},
                                 {"shot", 1.5f, 0.3f, 18}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const SoundPlay& p = audio->played()[i];
        SCOPED_TRACE("play " + std::to_string(i));
        EXPECT_EQ(p.name, expected[i].name);
        EXPECT_FLOAT_EQ(p.pitch, expected[i].pitch);
        EXPECT_FLOAT_EQ(p.delay, expected[i].delay);
        EXPECT_DOUBLE_EQ(p.requestedAt, 0.0);
        EXPECT_NEAR(p.startedAt, expected[i].startFrame * kFrame, 1e-5);
        EXPECT_EQ(p.outcome, SoundOutcome::Started);
        // What the back end was handed is what the manager recorded.
        ASSERT_LT(i, recorder->started().size());
        EXPECT_EQ(recorder->started()[i].name, p.name);
        EXPECT_FLOAT_EQ(recorder->started()[i].pitch, p.pitch);
    }
    EXPECT_EQ(AudioTestContent::audioLogLines(), 0);
}

TEST_F(AudioManagerRecorder, OutOfRangePitchAndDelayFallBackToSafeValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float pitch, delay;
        float expectedPitch;
        bool logs;
    };
    // A pitch of zero or below, or one that is not finite, becomes 1 and is logged, while a
    // positive pitch out of range is clamped without a log line: 10 gives kMaxPitch, 0.01 gives
    // kMinPitch. A delay that is negative or not finite counts as 0 and is logged.
    const Case cases[] = {
        {1.f, 0.f, 1.f, false},   {0.f, 0.f, 1.f, true},   {-2.f, 0.f, 1.f, true},  {nan, 0.f, 1.f, true},
        {inf, 0.f, 1.f, true},    {10.f, 0.f, AudioManager::kMaxPitch, false},
        {0.01f, 0.f, AudioManager::kMinPitch, false},      {1.f, -1.f, 1.f, true},  {1.f, nan, 1.f, true},
        {1.f, inf, 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + " delay " + std::to_string(c.delay));
        engine::Log::clear();
        audio->clearPlayed();
        audio->play("shot", c.pitch, c.delay);
        ASSERT_EQ(audio->played().size(), 1u) << "a bad delay plays now";
        EXPECT_FLOAT_EQ(audio->played().back().pitch, c.expectedPitch);
        EXPECT_FLOAT_EQ(audio->played().back().delay, 0.f);
        EXPECT_EQ(AudioTestContent::audioLogLines(), c.logs ? 1 : 0);
    }
}

// A voice lasts its length divided by its pitch, here 2 s / 2 = 1 s or 60 frames. After 6 + 53 =
// 59 frames it must still sound, and the 60th ends it.
TEST_F(AudioManagerRecorder, RecordedVoiceLastsItsLengthAtItsPitch) {
    audio->play("long", 2.f);  // 2 s of sound, twice as fast
    audio->play("shot");
    EXPECT_EQ(recorder->playingCount(), 2);
    frames(*audio, 6);   // 0.1 s: the shot has run out
    EXPECT_EQ(recorder->playingCount(), 1);
    frames(*audio, 53);  // 0.983 s
    EXPECT_EQ(recorder->playingCount(), 1);
    frames(*audio, 1);   // 1 s
    EXPECT_EQ(recorder->playingCount(), 0);
}

TEST_F(AudioManagerRecorder, InTheFrameDelaysRunOnUnscaledTime) {
    engine::Runtime rt;
    auto& inFrame = rt.addSystem<AudioManager>({engine::FramePhase::Input}, std::make_unique<engine::SilentAudioBackend>());
    // A first frame moves the clocks off zero, so the delay is measured from the request and not
    // from the start of the run.
    rt.frame(kFrame);
    inFrame.play("shot", 1.f, 0.3f);
    rt.setTimeScale(0.f);  // a paused game still hears a death cry that was under way
    for (int i = 0; i < 17; ++i) rt.frame(kFrame);
    EXPECT_TRUE(inFrame.played().empty());
    rt.frame(kFrame);
    ASSERT_EQ(inFrame.played().size(), 1u);
    // Both clocks have counted the same 19 frames, one before the request and 18 of delay.
    EXPECT_NEAR(inFrame.played()[0].startedAt, rt.time().unscaledTime, 1e-5);
}

// ---------------------------------------------------------------------------------------
// Behaviour every back end must show: the recorder and SDL_mixer on the dummy driver.

enum class Backend { Recorder, SdlDummy };

class AudioManagerBackends : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Recorder) {
            audio = std::make_unique<AudioManager>(std::make_unique<engine::SilentAudioBackend>());
            return;
        }
        // CI machines have no sound card; the dummy driver plays in real time without one.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto device = engine::SdlMixerBackend::open(&error);
        ASSERT_TRUE(device) << error;
        audio = std::make_unique<AudioManager>(std::move(device));
    }

    int playing() const { return audio->backend().playingCount(); }
    std::vector<SoundOutcome> outcomes() const {
        std::vector<SoundOutcome> out;
        for (const auto& p : audio->played()) out.push_back(p.outcome);
        return out;
    }

    AudioTestContent content;
    std::unique_ptr<AudioManager> audio;
};

TEST_P(AudioManagerBackends, MuteSilencesWhatIsPlayingAndEverythingUntilUnmuted) {
    // The dummy driver plays in real time whatever frames() does, so the voices counted here use
    // the 2 s sound, which outlasts the test's few steps.
    audio->play("long");
    audio->play("long", 0.5f);  // a resampled copy on a device back end
    audio->play("shot", 1.f, 0.2f);
    EXPECT_EQ(playing(), 2);

    audio->setMuted(true);
    EXPECT_TRUE(audio->muted());
    EXPECT_EQ(playing(), 0) << "mute must stop the voices already sounding";
    // Asked for while muted: it is recorded as Muted at once and will not be heard after unmuting.
    audio->play("long");
    // 12 frames are 0.2 s. The shot was asked for before the mute, yet its outcome is settled only
    // now that it is due, so it follows the long play in the list.
    frames(*audio, 12);  // the delayed shot comes due while muted
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(audio->pendingCount(), 0u);

    audio->setMuted(false);
    EXPECT_EQ(playing(), 0) << "unmuting resumes nothing";
    audio->play("long", 1.25f);
    EXPECT_EQ(playing(), 1);

    using O = SoundOutcome;
    EXPECT_EQ(outcomes(), (std::vector<O>{O::Started, O::Started, O::Muted, O::Muted, O::Started}));
    EXPECT_EQ(audio->played()[2].name, "long");
    EXPECT_EQ(audio->played()[3].name, "shot");
}

TEST_P(AudioManagerBackends, StopAllEndsVoicesAndForgetsDelayedPlays) {
    audio->play("long");
    audio->play("shot", 1.f, 0.05f);
    audio->stopAll();
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(audio->pendingCount(), 0u);
    frames(*audio, 10);
    // Only the first play is listed: a delayed play that is stopped leaves no entry, unlike one
    // that comes due muted.
    EXPECT_EQ(audio->played().size(), 1u);
    audio->play("long");
    EXPECT_EQ(playing(), 1) << "stopping is not muting";
}

TEST_P(AudioManagerBackends, MissingOrBrokenSoundLogsOneLineAndPlaysSilence) {
    // A sound past the size cap; sparse, so it costs no disk.
    std::filesystem::resize_file(
        [&] {
            // The file starts as a short tone and is then stretched to one byte past the cap, so
            // its size is what is being tested.
            auto p = content.dir.path() / "sounds" / "huge.wav";
            wavtest::writeFile(p, wavtest::toneBytes(0.01));
            return p;
        }(),
        AudioManager::kMaxSoundBytes + 1);

    struct Case {
        std::string name;
        const char* logged;  // a piece of the one line
    };
    const Case cases[] = {
        {"nothing here", "no sound \"nothing here\""},
        {"broken", "cannot load sound \"broken\""},
        {"badformat", "cannot load sound \"badformat\""},
        {"huge", "is larger than"},
        {"../sounds/shot", "refused sound name"},
        {"/etc/passwd", "refused sound name"},
        {"bad\nname", "refused sound name \"bad\\x0aname\""},
        {"", "refused sound name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        engine::Log::clear();
        audio->clearPlayed();
        audio->play(c.name);
        // 0.02 s is more than one frame and less than two, so this play comes due within the two
        // frames below.
        audio->play(c.name, 1.f, 0.02f);
        frames(*audio, 2);
        audio->play(c.name);
        EXPECT_EQ(AudioTestContent::audioLogLines(), 1) << "one line per sound, however often it is asked for";
        ASSERT_FALSE(engine::Log::lines().empty());
        EXPECT_NE(engine::Log::lines().front().find(c.logged), std::string::npos) << engine::Log::lines().front();
        // A newline in a name is logged as \x0a, so it cannot split the line.
        EXPECT_EQ(engine::Log::lines().front().find('\n'), std::string::npos);
        // All three plays, the delayed one included, are listed as Missing.
        EXPECT_EQ(outcomes(), std::vector<SoundOutcome>(3, SoundOutcome::Missing));
        EXPECT_EQ(playing(), 0);
        EXPECT_FALSE(audio->preload(c.name));
    }
    // The good sounds still play beside the bad ones.
    audio->play("shot");
    EXPECT_EQ(audio->played().back().outcome, SoundOutcome::Started);
}

INSTANTIATE_TEST_SUITE_P(, AudioManagerBackends, ::testing::Values(Backend::Recorder, Backend::SdlDummy),
                         [](const auto& p) { return p.param == Backend::Recorder ? "Recorder" : "SdlDummy"; });

}  // namespace
