#pragma once

// Shared pieces of the picture program: a dark sheet carrying the look and feel,
// the PNG writer, and an editor-sized frame in which a panel is laid out and
// drawn at the scale it has in the real editor.
#include <array>
#include <functional>
#include <iostream>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/KelzorAudioProcessor.h"
#include "ui/editor/EditorShape.h"
#include "ui/theme/KelzorLookAndFeel.h"
#include "ui/theme/Palette.h"

namespace pictures
{

// A dark backdrop like the editor's, carrying the look and feel for its children.
class Sheet : public juce::Component
{
public:
    Sheet (int width, int height, KelzorLookAndFeel& lookAndFeelToUse)
    {
        setSize (width, height);
        setLookAndFeel (&lookAndFeelToUse);
    }
    ~Sheet() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff151b22), 0.0f, 0.0f, Palette::voidTop,
                                                 (float) getWidth(), (float) getHeight(), false));
        g.fillAll();
        if (extraPaint)
            extraPaint (g);
    }

    std::function<void (juce::Graphics&)> extraPaint;

    juce::Component& add (juce::Component& child, juce::Rectangle<int> bounds)
    {
        child.setBounds (bounds);
        addAndMakeVisible (child);
        return child;
    }
};

// Writes PNG files into one folder and counts the failures.
class PictureWriter
{
public:
    explicit PictureWriter (juce::File folderToUse) : folder (std::move (folderToUse)) {}

    bool write (const juce::String& name, const juce::Image& image)
    {
        auto file = folder.getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        const bool ok = out.openedOk() && png.writeImageToStream (image, out);
        std::cout << (ok ? "wrote " : "FAILED ") << file.getFullPathName() << "\n";
        failures += ok ? 0 : 1;
        return ok;
    }

    bool write (const juce::String& name, juce::Component& component)
    {
        return write (name, component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f));
    }

    int failures = 0;

private:
    juce::File folder;
};

// The editor sizes every panel picture is made at: smallest, initial, largest.
inline const std::array<juce::Point<int>, 3> editorSizes {
    juce::Point<int> (EditorShape::minimumWidth, EditorShape::minimumHeight),
    juce::Point<int> (EditorShape::initialWidth, EditorShape::initialHeight),
    juce::Point<int> (EditorShape::maximumWidth, EditorShape::maximumHeight)
};

// A bare editor of a given size with the look and feel set: a panel placed in it
// takes its scale from the editor's width, as in the real window.
class EditorFrame : public juce::AudioProcessorEditor
{
public:
    EditorFrame (juce::AudioProcessor& processorToShow, juce::Point<int> size, KelzorLookAndFeel& lookAndFeelToUse)
        : juce::AudioProcessorEditor (processorToShow)
    {
        setLookAndFeel (&lookAndFeelToUse);
        setSize (size.x, size.y);
    }
    ~EditorFrame() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::voidTop); }

    // Adds the panel at `bounds` and returns the picture of that area.
    juce::Image snapshotOf (juce::Component& panel, juce::Rectangle<int> bounds)
    {
        // Parent first: a panel lays out at the scale of the editor it sits in.
        addAndMakeVisible (panel);
        panel.setBounds (bounds);
        auto image = createComponentSnapshot (bounds, true, 1.0f);
        removeChildComponent (&panel);
        return image;
    }
};

// A processor that has played `seconds` of the bass riff, so that the displays show real playing.
std::unique_ptr<KelzorAudioProcessor> makePlayedProcessor (double seconds);

// The picture sets; each writes its PNG files.
void renderThemePictures (PictureWriter& out, KelzorLookAndFeel& lookAndFeel);
void renderPanelPictures (PictureWriter& out, KelzorLookAndFeel& lookAndFeel, KelzorAudioProcessor& played);
void renderAdvancedDnaPictures (PictureWriter& out, KelzorLookAndFeel& lookAndFeel);
void renderEditorPictures (PictureWriter& out, KelzorAudioProcessor& played);
void renderVarnifyCorePictures (PictureWriter& out, KelzorLookAndFeel& lookAndFeel);
} // namespace pictures
