// The adaptive-core panel at its size in the smallest, initial and largest
// editor: silent, and with the bass riff playing at a few moments of the riff.
#include "pictures/Pictures.h"
#include "support/BassRiff.h"
#include "ui/editor/EditorLayout.h"
#include "ui/panels/VarnifyCoreComponent.h"
#include "ui/theme/UiLanguage.h"

namespace pictures
{
namespace
{
constexpr double tickSeconds = 0.032;   // three blocks of 512 at 48 kHz, about one editor tick

juce::String sizeName (juce::Point<int> size) { return juce::String (size.x) + "x" + juce::String (size.y); }

// A processor and the panel in an editor-sized frame.
struct Scene
{
    KelzorAudioProcessor processor;
    EditorFrame frame;
    VarnifyCoreComponent panel { processor };
    juce::Rectangle<int> bounds;
    double riffTime = 0.0;

    Scene (juce::Point<int> size, KelzorLookAndFeel& lookAndFeel)
        : frame (processor, size, lookAndFeel), bounds (EditorLayout::forSize (size.x, size.y).varnifyCore)
    {
        panel.setBounds (bounds);
        frame.addAndMakeVisible (panel);
    }

    // Advances the picture by `ticks` editor ticks, playing the riff meanwhile when asked.
    void run (int ticks, bool playing)
    {
        for (int t = 0; t < ticks; ++t)
        {
            if (playing)
            {
                bass_riff::play (processor, riffTime, tickSeconds);
                riffTime += tickSeconds;
            }
            panel.advanceAnimation ((float) tickSeconds);
        }
    }

    void write (PictureWriter& out, const juce::String& name)
    {
        frame.removeChildComponent (&panel);
        out.write ("varnify-core-" + name, frame.snapshotOf (panel, bounds));
        frame.addAndMakeVisible (panel);
    }
};
} // namespace

void renderVarnifyCorePictures (PictureWriter& out, KelzorLookAndFeel& lookAndFeel)
{
    ScopedUiLanguage english (0);
    for (auto size : editorSizes)
    {
        {
            Scene silent (size, lookAndFeel);
            silent.run (12, false);
            silent.write (out, sizeName (size) + "-silent");
        }

        // Playing: a few seconds in, then a quarter of a second and a second later.
        Scene playing (size, lookAndFeel);
        playing.run (125, true);
        playing.write (out, sizeName (size) + "-playing-a");
        playing.run (8, true);
        playing.write (out, sizeName (size) + "-playing-b");
        playing.run (31, true);
        playing.write (out, sizeName (size) + "-playing-c");
    }

    // The initial size: LEARN TONE collecting in mode LIVE, in Portuguese, with the adaptive core off.
    ScopedUiLanguage portuguese (1);
    Scene learning (editorSizes[1], lookAndFeel);
    learning.processor.apvts.getParameter ("mode")->setValueNotifyingHost (0.0f);
    learning.processor.apvts.getParameter ("engine")->setValueNotifyingHost (0.5f);
    learning.run (60, true);
    learning.processor.startLearnTone();
    learning.run (40, true);
    learning.write (out, sizeName (editorSizes[1]) + "-learning-live-pt");

    Scene manual (editorSizes[1], lookAndFeel);
    manual.processor.toggleVarnify();
    manual.run (90, true);
    manual.write (out, sizeName (editorSizes[1]) + "-manual-pt");
}
} // namespace pictures
