/*
 * Resolves every parameter ID to its atomic plain value once, at construction, so later reads
 * never search by string. IDs are grouped to match the struct: five EQ bands, then seven switches
 * and seven mixes in chain order. The struct stores pointers into the state it was built from, so
 * it must not outlive that state.
 */
#include "engine/ParameterPointers.h"

namespace
{
std::atomic<float>* find (juce::AudioProcessorValueTreeState& apvts, const char* id)
{
    // An ID with no parameter stops debug builds at the assertion. Release builds store the null
    // pointer.
    auto* p = apvts.getRawParameterValue (id);
    jassert (p != nullptr);
    return p;
}
} // namespace

// Members are initialised in declaration order, not list order. This list follows the
// declarations, so each find call runs in the order written.
ParameterPointers::ParameterPointers (juce::AudioProcessorValueTreeState& apvts)
    : mode (find (apvts, "mode")),
      character (find (apvts, "character")),
      grit (find (apvts, "grit")),
      soul (find (apvts, "soul")),
      chaos (find (apvts, "chaos")),
      power (find (apvts, "power")),
      cutoff (find (apvts, "cutoff")),
      output (find (apvts, "output")),
      input (find (apvts, "input")),
      submix (find (apvts, "submix")),
      attackkeep (find (apvts, "attackkeep")),
      gate (find (apvts, "gate")),
      tracking (find (apvts, "tracking")),
      octave (find (apvts, "octave")),
      eq { find (apvts, "eqsub"), find (apvts, "eqbody"), find (apvts, "eqlowmid"),
           find (apvts, "eqpresence"), find (apvts, "eqair") },
      engine (find (apvts, "engine")),
      texture (find (apvts, "texture")),
      weight (find (apvts, "weight")),
      motion (find (apvts, "motion")),
      space (find (apvts, "space")),
      blend (find (apvts, "blend")),
      dnaType (find (apvts, "dnaType")),
      moduleOn { find (apvts, "octaverOn"), find (apvts, "driveOn"), find (apvts, "filterOn"),
                 find (apvts, "chorusOn"), find (apvts, "synthLayerOn"), find (apvts, "spaceOn"),
                 find (apvts, "cabOn") },
      moduleMix { find (apvts, "octaverMix"), find (apvts, "driveMix"), find (apvts, "filterMix"),
                  find (apvts, "chorusMix"), find (apvts, "synthLayerMix"), find (apvts, "spaceMix"),
                  find (apvts, "cabMix") },
      cabType (find (apvts, "cabType"))
{
}
