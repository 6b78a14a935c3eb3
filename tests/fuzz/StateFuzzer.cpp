#include <cstdio>
#include <cstdlib>

#include "support/StateExercise.h"

// libFuzzer entry: arbitrary bytes as a state block, then a few blocks of audio and
// a save/load round trip. Any crash, sanitizer report, non-finite or runaway
// output, or unstable round trip stops the fuzzer with the input saved; the input
// then goes into tests/fuzz/regressions, which the normal test suite replays.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    // Never destroyed: libFuzzer ends the process with exit(), and destructors run
    // from exit handlers would come after the framework's own shutdown lists are gone.
    static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    static auto* exercise = new testsupport::StateExercise();
    juce::ignoreUnused (juceInitialiser);

    const auto failure = exercise->run (data, size);
    if (! failure.empty())
    {
        std::fprintf (stderr, "state fuzzer: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
