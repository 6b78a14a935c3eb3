#include <gtest/gtest.h>

#include "ChainTestSupport.h"

// The space module inside the chain: the difference between the processor with
// and without it is its return alone (everything after it is linear). For a
// click, that return starts exactly 0.613 t after the direct sound and comes in
// four groups, at 0.613 t, 0.731 t, t and 1.113 t.
TEST (SpaceInProcessor, EchoesOfAClickFallAtTheTapTimes)
{
    using chaintest::sampleRate;
    const int clickAt = (int) (0.3 * sampleRate); // the glided amounts have settled by then
    const int total = clickAt + (int) (0.2 * sampleRate);
    std::vector<float> click ((size_t) total, 0.0f);
    click[(size_t) clickAt] = 0.5f;

    std::vector<std::vector<float>> outputs[2];
    for (int withSpace = 0; withSpace < 2; ++withSpace)
    {
        KelzorAudioProcessor p;
        chaintest::setPlainLiveChain (p, 0);
        if (withSpace == 1)
            chaintest::setModules (p, { chaintest::spaceModule }, 1.0f);
        else
            chaintest::setModules (p, {}, 1.0f);
        p.prepareToPlay (sampleRate, chaintest::blockSize);
        outputs[withSpace] = chaintest::render (p, { click, click });
    }

    const auto firstAbove = [] (const std::vector<float>& x, int from, float threshold)
    {
        for (int i = from; i < (int) x.size(); ++i)
            if (std::abs (x[(size_t) i]) > threshold)
                return i;
        return -1;
    };
    std::vector<float> returned ((size_t) total, 0.0f);
    for (int i = 0; i < total; ++i)
        returned[(size_t) i] = std::abs (outputs[1][0][(size_t) i] - outputs[0][0][(size_t) i])
                             + std::abs (outputs[1][1][(size_t) i] - outputs[0][1][(size_t) i]);

    const int direct = firstAbove (outputs[0][0], clickAt - 1, 1.0e-4f);
    ASSERT_GE (direct, clickAt);

    // TEQUILA with `space` 0.2: 72 + 120 x 0.2 = 96 ms.
    const double t = sampleRate * 0.096;
    EXPECT_NEAR (firstAbove (returned, clickAt, 1.0e-5f) - direct, 0.613 * t, 1.0);

    const auto energy = [&] (double from, double to)
    {
        double e = 0.0;
        for (int i = direct + (int) from; i < direct + (int) to; ++i)
            e += (double) returned[(size_t) i] * returned[(size_t) i];
        return e;
    };
    const double span = 0.008 * sampleRate; // the direct sound's length after the engine core
    const double taps[] = { 0.613 * t, 0.731 * t, t, 1.113 * t };
    // Nothing returns before the first tap; between the groups only the tails
    // of the return's high-pass remain.
    EXPECT_EQ (energy (0.0, taps[0] - 1.0), 0.0);
    for (int k = 0; k < 4; ++k)
    {
        const double echo = energy (taps[k], taps[k] + span);
        EXPECT_GT (echo, 1.0e-4) << k;
        if (k < 3)
        {
            EXPECT_LT (energy (taps[k] + span + 2.0, taps[k + 1] - 1.0), 0.01 * echo) << k;
        }
    }
}
