#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <random>
#include <vector>

namespace testsupport
{
// Works on any processor's parameter list, so every choice, switch and range that
// the parameter set gains later is covered without touching the tests.

inline std::vector<juce::AudioParameterChoice*> choiceParameters (juce::AudioProcessor& processor)
{
    std::vector<juce::AudioParameterChoice*> result;
    for (auto* p : processor.getParameters())
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p))
            result.push_back (choice);
    return result;
}

inline std::vector<juce::AudioParameterBool*> switchParameters (juce::AudioProcessor& processor)
{
    std::vector<juce::AudioParameterBool*> result;
    for (auto* p : processor.getParameters())
        if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (p))
            result.push_back (toggle);
    return result;
}

inline juce::AudioParameterChoice* findChoice (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* choice : choiceParameters (processor))
        if (choice->getParameterID() == id)
            return choice;
    return nullptr;
}

// Sets a parameter the way a host's automation does: through its normalised value,
// with the listeners (the parameter state's atomics among them) told at once.
inline void setNormalised (juce::AudioProcessorParameter& p, float normalised)
{
    p.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
}

inline void setChoice (juce::AudioParameterChoice& p, int index)
{
    setNormalised (p, p.convertTo0to1 ((float) index));
}

inline void setAllSwitches (juce::AudioProcessor& processor, bool on)
{
    for (auto* s : switchParameters (processor))
        setNormalised (*s, on ? 1.0f : 0.0f);
}

// A host's automation fuzz: random normalised values, seeded. Parameters held
// by index are never touched (the one a test case fixes, a host's bypass).
class AutomationFuzzer
{
public:
    explicit AutomationFuzzer (unsigned seed) : rng (seed) {}

    void holdIndex (int index) { held.push_back (index); eligible.clear(); }

    void randomiseAll (juce::AudioProcessor& processor)
    {
        const auto& params = processor.getParameters();
        for (int i : eligibleIndices (processor))
            randomise (*params[i]);
    }

    // A few parameters per call: cheap enough for every block even at one sample per block.
    void randomiseSome (juce::AudioProcessor& processor, int count)
    {
        const auto& indices = eligibleIndices (processor);
        if (indices.empty())
            return;
        std::uniform_int_distribution<size_t> pick (0, indices.size() - 1);
        for (int i = 0; i < count; ++i)
            randomise (*processor.getParameters()[indices[pick (rng)]]);
    }

    std::mt19937& random() noexcept { return rng; }

private:
    const std::vector<int>& eligibleIndices (juce::AudioProcessor& processor)
    {
        if (eligible.empty())
            for (int i = 0; i < processor.getParameters().size(); ++i)
                if (std::find (held.begin(), held.end(), i) == held.end())
                    eligible.push_back (i);
        return eligible;
    }

    void randomise (juce::AudioProcessorParameter& p)
    {
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        // Now and then an exact end of the range, where most edge cases live.
        const float r = unit (rng);
        const float value = r < 0.1f ? 0.0f : (r < 0.2f ? 1.0f : unit (rng));
        setNormalised (p, value);
    }

    std::mt19937 rng;
    std::vector<int> held, eligible;
};
} // namespace testsupport
