#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>
#include <chrono>
#include <cstdio>
#include "engine/CabinetModule.h"

// Cost of the cabinet alone (type 0, mix 0.5, noise on two channels): the time
// prepare takes and the processing time per second of audio, per block size and rate.
int main()
{
    juce::ScopedJuceInitialiser_GUI init;
    for (int block : { 32, 64, 512, 2048 })
    for (double rate : { 48000.0, 96000.0 })
    {
        auto t0 = std::chrono::steady_clock::now();
        CabinetModule cab;
        cab.prepare ({ rate, (juce::uint32) block, 2 });
        auto t1 = std::chrono::steady_clock::now();
        cab.setMix (0.5f);
        cab.setType (0);
        juce::AudioBuffer<float> b (2, block);
        juce::Random r (1);
        const int blocks = (int) (10.0 * rate / block);
        double sec = 0;
        for (int i = 0; i < blocks; ++i)
        {
            for (int c = 0; c < 2; ++c) for (int j = 0; j < block; ++j) b.setSample (c, j, r.nextFloat() - 0.5f);
            auto a = std::chrono::steady_clock::now();
            cab.process (b);
            sec += std::chrono::duration<double> (std::chrono::steady_clock::now() - a).count();
        }
        std::printf ("block %4d rate %6.0f: prepare %.1f ms, process %.2f ms per s of audio\n", block, rate,
                     std::chrono::duration<double, std::milli> (t1 - t0).count(), sec * 1000.0 / 10.0);
    }
}
