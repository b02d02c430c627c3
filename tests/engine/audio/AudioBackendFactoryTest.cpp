/*
 * Checks which sound back end the factory picks: SDL_mixer on the driver the environment names,
 * SDL_mixer on the dummy driver if that one cannot be used, or the silent one if the device is
 * taken or silence is asked for. The device can be open only once at a time in the process, so
 * each test depends on earlier ones having closed theirs. A fallback is expected to log one line.
 */
#include "engine/audio/AudioBackendFactory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/engine/audio/AudioTestContent.h"

namespace {

using engine::AudioBackendFactory;
using engine::SdlMixerBackend;

class AudioBackendFactoryTest : public ::testing::Test {
protected:
    ~AudioBackendFactoryTest() override {
        // The fallback leaves an override hint behind for the rest of the process.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        // One test names a driver that does not exist, and the environment would carry that into
        // later tests.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    AudioTestContent content;
};

TEST_F(AudioBackendFactoryTest, SdlMixerStartsOnTheDummyDriverAndOnlyOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = SdlMixerBackend::open(&error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->driverName(), "dummy");

    std::string secondError;
    EXPECT_FALSE(SdlMixerBackend::open(&secondError));
    EXPECT_NE(secondError.find("already open"), std::string::npos) << secondError;

    device.reset();
    // The back end opened here is a temporary and closes again at the end of the statement.
    EXPECT_TRUE(SdlMixerBackend::open(&error)) << "closing must free the device for the next one: " << error;
}

TEST_F(AudioBackendFactoryTest, AnUnusableDriverFallsBackToTheDummyDriverWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = AudioBackendFactory::open(false);
    ASSERT_TRUE(backend);
    auto* device = dynamic_cast<SdlMixerBackend*>(backend.get());
    ASSERT_TRUE(device) << "got the " << backend->name() << " back end";
    EXPECT_EQ(device->driverName(), "dummy");
    ASSERT_EQ(AudioTestContent::audioLogLines(), 1);
    EXPECT_NE(engine::Log::lines().back().find("dummy driver"), std::string::npos) << engine::Log::lines().back();
}

TEST_F(AudioBackendFactoryTest, ATakenDeviceGivesTheSilentBackEndWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto first = AudioBackendFactory::open(false);
    ASSERT_TRUE(dynamic_cast<SdlMixerBackend*>(first.get()));
    EXPECT_EQ(AudioTestContent::audioLogLines(), 0);

    // first must stay alive here, since it is what keeps the device taken.
    auto second = AudioBackendFactory::open(false);
    EXPECT_TRUE(dynamic_cast<engine::SilentAudioBackend*>(second.get()));
    EXPECT_EQ(AudioTestContent::audioLogLines(), 1);
}

TEST_F(AudioBackendFactoryTest, SilentRunsNeverTouchTheDevice) {
    auto backend = AudioBackendFactory::open(true);
    EXPECT_STREQ(backend->name(), "silent");
    EXPECT_FALSE(SdlMixerBackend::isOpen());
    EXPECT_EQ(AudioTestContent::audioLogLines(), 0);
}

}  // namespace
