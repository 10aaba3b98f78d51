// The sound system on top of the mixer: the volume formula, the threshold,
// the repeat limits, the ring of copies and the music copy.
#include <gtest/gtest.h>

#include "test_game.h"

namespace tumbrix {
namespace {

TEST(SoundSystem, VolumeFollowsTheEffectsOption) {
    // The rows below option 10 and above 0 fit volume - (10 - option) * (volume + 10000) / 20: for
    // option 1 and volume -1000 that is -1000 - 9 * 9000 / 20 = -5050. Option 0 stands apart,
    // going straight to -10000 where the formula would give -5000.
    struct Case {
        int option, volume, expected;
    } cases[] = {
        {10, 0, 0},     {5, 0, -2500},      {1, 0, -4500},      {1, -1000, -5050},
        {0, 0, -10000}, {10, -9000, -9000}, {10, -9001, -9001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tumbrix::scaledVolume(c.option, c.volume), c.expected)
            << c.option << " " << c.volume;
}

TEST(SoundSystem, QuietPlaysAndTheMutedOptionPlayNothing) {
    TestGame t;
    Tumbrix& g = t.started();
    Mixer& m = *t.platform.mixer();
    const size_t music = m.voiceCount();  // the title music
    g.playSound(3, 0, kFalse, -9000);
    EXPECT_EQ(m.voiceCount(), music + 1);
    // One step below the quietest volume that still plays; the voice count must stay where the
    // -9000 call left it.
    g.playSound(3, 0, kFalse, -9001);
    EXPECT_EQ(m.voiceCount(), music + 1);
    g.sfxVolume = 0;
    g.playSound(3, 0, kFalse, 0);
    EXPECT_EQ(m.voiceCount(), music + 1);
}

TEST(SoundSystem, LimitedSoundPlaysOnEveryTenthStepOnly) {
    TestGame t;
    Tumbrix& g = t.started();
    int plays = 0;
    for (int step = 0; step < 50; ++step) {
        // A changed playPos is the sign that a copy was started. Fifty steps cannot take it once
        // round the ring of a hundred, so no play goes unnoticed.
        const int16_t before = g.playPos;
        g.playSound(1, 0, kTrue, 0);  // boing, limit 10
        plays += g.playPos != before;
        g.fixLimitedSoundEffects();
    }
    EXPECT_EQ(plays, 5);
    EXPECT_EQ(g.soundLimit[1], 10);
    EXPECT_EQ(g.soundLimit[2], 5);
}

TEST(SoundSystem, TheRingHoldsAHundredCopies) {
    TestGame t;
    Tumbrix& g = t.started();
    for (int i = 0; i < 100; ++i) g.playSound(9, 0, kFalse, 0);  // a long sound, still playing
    // Slot 0 belongs to the music, so effects use slots 1 to 100 and the next one after 100 wraps
    // to 1, not 0.
    EXPECT_EQ(g.playPos, 100);
    EXPECT_TRUE(g.playingSounds[1].playing());
    const size_t voices = t.platform.mixer()->voiceCount();
    g.playSound(9, 0, kFalse, 0);  // the 101st cuts off the first
    EXPECT_EQ(g.playPos, 1);
    // One voice was cut off and one added, so the total is unchanged.
    EXPECT_EQ(t.platform.mixer()->voiceCount(), voices);
}

TEST(SoundSystem, OneMusicCopyAtATimeEvenWhenSilent) {
    TestGame t;
    Tumbrix& g = t.started();
    EXPECT_TRUE(g.playingSounds[0].playing());
    const size_t voices = t.platform.mixer()->voiceCount();
    g.musicVolume = 0;
    // At volume 0 the new music still takes over slot 0 and its voice, which is why it can be
    // turned up later without being started again.
    g.playMusic(5, 0, kFalse);
    EXPECT_TRUE(g.playingSounds[0].playing());
    EXPECT_EQ(t.platform.mixer()->voiceCount(), voices);
    g.musicVolume = 7;
    g.setMusicVolume();  // audible from where it is now
    EXPECT_TRUE(g.playingSounds[0].playing());
}

TEST(SoundSystem, NoSoundDeviceMeansSilentPlay) {
    HeadlessOptions o;
    o.withMixer = false;
    TestGame t(o);
    Tumbrix& g = t.started();
    EXPECT_TRUE(g.noSound);
    g.playSound(3, 0, kFalse, 0);
    g.playMusic(9, 0, kTrue);
    // Still at its starting value: without a mixer the call returns before a slot is taken.
    EXPECT_EQ(g.playPos, 0);
}

}  // namespace
}  // namespace tumbrix
