#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Sees the processor the way a host does: every gesture begin, value change and
// gesture end, in the order they arrive.
class HostEditRecorder : public juce::AudioProcessorListener
{
public:
    enum class Kind { begin, perform, end };

    struct Edit
    {
        Kind kind;
        int parameterIndex;
        float normalisedValue; // only for perform
    };

    explicit HostEditRecorder (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostEditRecorder() override { processor.removeListener (this); }

    std::vector<Edit> edits;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        edits.push_back ({ Kind::perform, index, value });
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        edits.push_back ({ Kind::begin, index, 0.0f });
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        edits.push_back ({ Kind::end, index, 0.0f });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

private:
    juce::AudioProcessor& processor;
};

// The index under which the host knows a parameter ID.
inline int hostIndexOf (juce::AudioProcessor& p, const juce::String& id)
{
    const auto& params = p.getParameters();
    for (int i = 0; i < params.size(); ++i)
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (params[i]); withId != nullptr && withId->paramID == id)
            return i;
    return -1;
}

// Each ID as one gesture: begin, one value change, end, in this order.
inline std::vector<std::pair<HostEditRecorder::Kind, int>> gesturesFor (juce::AudioProcessor& p, const std::vector<juce::String>& ids)
{
    std::vector<std::pair<HostEditRecorder::Kind, int>> out;
    for (const auto& id : ids)
    {
        const int i = hostIndexOf (p, id);
        out.push_back ({ HostEditRecorder::Kind::begin, i });
        out.push_back ({ HostEditRecorder::Kind::perform, i });
        out.push_back ({ HostEditRecorder::Kind::end, i });
    }
    return out;
}

inline std::vector<std::pair<HostEditRecorder::Kind, int>> kindsAndIndices (const std::vector<HostEditRecorder::Edit>& edits)
{
    std::vector<std::pair<HostEditRecorder::Kind, int>> out;
    for (const auto& e : edits)
        out.push_back ({ e.kind, e.parameterIndex });
    return out;
}
