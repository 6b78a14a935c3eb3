#pragma once

#include "ImageProbe.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Helpers of the display-panel tests: a snapshot of a component, counts of
// pixels of a kind inside an area, and a counter of host notifications.
namespace status_panel_test
{
inline juce::Image snapshot (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

inline bool isNear (juce::Colour a, juce::Colour b, int tolerance = 4)
{
    return std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance
        && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
        && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance
        && std::abs ((int) a.getAlpha() - (int) b.getAlpha()) <= tolerance;
}

// The two accents are unmistakable against the dark cards and greys.
inline bool isMintish (juce::Colour c)
{
    return c.getAlpha() > 100 && c.getGreen() > 160 && c.getRed() < 140 && c.getBlue() > 110;
}

inline bool isPinkish (juce::Colour c)
{
    return c.getAlpha() > 100 && c.getRed() > 180 && c.getGreen() < 130;
}

using ImageProbe::countPixels;

inline int countVisible (const juce::Image& image, juce::Rectangle<int> area)
{
    return countPixels (image, area, [] (juce::Colour c) { return c.getAlpha() > 0; });
}

inline juce::Colour pixelAt (const juce::Image& image, juce::Point<float> p)
{
    return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
}

// Counts host notifications that non-parameter state changed.
class HostDisplayCounter : public juce::AudioProcessorListener
{
public:
    explicit HostDisplayCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostDisplayCounter() override { processor.removeListener (this); }

    int nonParameterChanges = 0;
    int otherChanges = 0;
    // Called at each notification that non-parameter state changed, as the host
    // would hear it (for example to ask for the state at that moment).
    std::function<void()> onNonParameterChange;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
        {
            ++nonParameterChanges;
            if (onNonParameterChange)
                onNonParameterChange();
        }
        else
            ++otherChanges;
    }

private:
    juce::AudioProcessor& processor;
    JUCE_DECLARE_NON_COPYABLE (HostDisplayCounter)
};
} // namespace status_panel_test
