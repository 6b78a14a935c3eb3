#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui/editor/KelzorAudioProcessorEditor.h"
#include "ui/panels/AdvancedDnaComponent.h"
#include "ui/theme/KelzorLookAndFeel.h"
#include "ui/theme/KnobGeometry.h"

// The knobs of the real editor at its smallest, initial and largest sizes: each
// draws all of itself (ring, ticks and their glow, signal halo, the macro
// knobs' 0 / 50 / 100 scale) inside its own component, readable and unclipped.
namespace
{
struct Knob
{
    juce::Slider* slider;
    juce::String name;
};

// The knobs as a person finds them on screen: the six macro knobs by their IDs
// and the DNA Lab's seven module mix knobs.
std::vector<Knob> knobsOf (KelzorAudioProcessorEditor& editor)
{
    std::vector<Knob> knobs;
    for (int i = 0; i < 6; ++i)
        if (auto* slider = dynamic_cast<juce::Slider*> (editor.findChildWithID ("macroKnob" + juce::String (i))))
            knobs.push_back ({ slider, "macro knob " + juce::String (i) });
    for (auto* child : editor.getChildren())
        if (auto* lab = dynamic_cast<AdvancedDnaComponent*> (child))
            for (int k = 0; k < AdvancedDnaLayout::numModules; ++k)
                knobs.push_back ({ &lab->getModule (k).getMixKnob(), "DNA Lab mix knob " + juce::String (k) });
    return knobs;
}

// The knob's own drawing by the editor's look and feel, without the
// component's clip, on a canvas with `margin` pixels all round it.
juce::Image drawUnclipped (juce::Slider& slider, int margin)
{
    const auto area = slider.getLookAndFeel().getSliderLayout (slider).sliderBounds;
    const auto params = slider.getRotaryParameters();
    auto image = ImageProbe::transparentCanvas (slider.getWidth() + 2 * margin, slider.getHeight() + 2 * margin);
    juce::Graphics g (image);
    g.setOrigin (margin, margin);
    slider.getLookAndFeel().drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                              (float) slider.valueToProportionOfLength (slider.getValue()),
                                              params.startAngleRadians, params.endAngleRadians, slider);
    return image;
}

juce::Rectangle<int> textBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (dynamic_cast<juce::Label*> (child) != nullptr)
            return child->getBounds();
    return {};
}

// Ink of a scale label: its grey 0xff9aa9af, drawn at alpha 209 and thinned
// by antialiasing at the small sizes.
bool isLabelGrey (juce::Colour c)
{
    return c.getAlpha() > 60 && std::abs ((int) c.getRed() - 0x9a) < 24 && std::abs ((int) c.getGreen() - 0xa9) < 24
           && std::abs ((int) c.getBlue() - 0xaf) < 24;
}

// A pixel of a knob's accent (lit tick, glow, halo), not the grey of a label.
bool isColoured (juce::Colour c)
{
    const int high = juce::jmax (c.getRed(), c.getGreen(), c.getBlue());
    const int low = juce::jmin (c.getRed(), c.getGreen(), c.getBlue());
    // Faint edge pixels of the text (alpha of a few 255ths) carry no reliable hue.
    return c.getAlpha() > 12 && high - low > 60;
}

using ImageProbe::countPixels;

class EditorKnobs : public ::testing::TestWithParam<juce::Point<int>>
{
protected:
    void SetUp() override
    {
        editor = std::make_unique<KelzorAudioProcessorEditor> (processor);
        editor->setSize (GetParam().x, GetParam().y);
        lookAndFeel = dynamic_cast<KelzorLookAndFeel*> (&editor->getLookAndFeel());
        ASSERT_NE (lookAndFeel, nullptr);
        knobs = knobsOf (*editor);
        ASSERT_EQ (knobs.size(), 13u);
    }
    void TearDown() override { lookAndFeel->signalLevel = 0.0f; }

    juce::String where() const { return juce::String (editor->getWidth()) + "x" + juce::String (editor->getHeight()) + " "; }

    KelzorAudioProcessor processor;
    std::unique_ptr<KelzorAudioProcessorEditor> editor;
    KelzorLookAndFeel* lookAndFeel = nullptr;
    std::vector<Knob> knobs;
};

TEST_P (EditorKnobs, NothingIsDrawnOutsideTheKnobsComponent)
{
    const int margin = 40;
    for (const float level : { 0.0f, 1.0f })
        for (const double value : { 0.0, 0.5, 1.0 })
            for (auto& knob : knobs)
            {
                lookAndFeel->signalLevel = level;
                knob.slider->setValue (value, juce::dontSendNotification);
                const auto drawn = ImageProbe::drawnBounds (drawUnclipped (*knob.slider, margin));
                const juce::Rectangle<int> component (margin, margin, knob.slider->getWidth(), knob.slider->getHeight());
                ASSERT_FALSE (drawn.isEmpty()) << where() << knob.name;
                EXPECT_TRUE (component.contains (drawn))
                    << where() << knob.name << " level " << level << " value " << value << ": drawn "
                    << drawn.translated (-margin, -margin).toString() << " in " << knob.slider->getLocalBounds().toString();
            }
}

TEST_P (EditorKnobs, TheComponentsEdgesStayBackground)
{
    // Without signal the knob keeps clear of its component's top row and of its
    // sides above the text box: a part cut at an edge would colour the edge.
    lookAndFeel->signalLevel = 0.0f;
    for (auto& knob : knobs)
    {
        knob.slider->setValue (1.0, juce::dontSendNotification);
        const auto image = knob.slider->createComponentSnapshot (knob.slider->getLocalBounds(), true, 1.0f);
        const int textTop = textBoxOf (*knob.slider).getY();
        const auto drawn = [] (juce::Colour c) { return c.getAlpha() > 0; };
        juce::String edgePixels;
        const auto look = [&] (int x, int y)
        {
            if (drawn (image.getPixelAt (x, y)))
                edgePixels << "(" << x << ", " << y << ": " << image.getPixelAt (x, y).toDisplayString (true) << ") ";
        };
        for (int x = 0; x < image.getWidth(); ++x)
            look (x, 0);
        for (int y = 0; y < textTop; ++y)
        {
            look (0, y);
            look (image.getWidth() - 1, y);
        }
        EXPECT_TRUE (edgePixels.isEmpty()) << where() << knob.name << ": " << edgePixels;
        EXPECT_GT (countPixels (image, image.getBounds(), isColoured), 50) << where() << knob.name;
    }
}

TEST_P (EditorKnobs, MacroScaleIsInsideReadableAndFreeOfTheRing)
{
    lookAndFeel->signalLevel = 0.0f;
    for (auto& knob : knobs)
    {
        const auto geometry = KnobGeometry::forSlider (*knob.slider);
        if (! geometry.macro)
            continue;

        // All ticks lit, so that a tick or its glow under a label would show.
        knob.slider->setValue (1.0, juce::dontSendNotification);
        const auto image = knob.slider->createComponentSnapshot (knob.slider->getLocalBounds(), true, 1.0f);
        const auto area = lookAndFeel->getSliderLayout (*knob.slider).sliderBounds.toFloat();
        const auto textBox = textBoxOf (*knob.slider).toFloat();
        EXPECT_GE (geometry.labelFontHeight, KnobGeometry::minLabelFontHeight);

        for (size_t i = 0; i < geometry.labels.size(); ++i)
        {
            const auto& label = geometry.labels[i];
            const auto message = where() + knob.name + " label " + label.text + " " + label.bounds.toString();
            EXPECT_TRUE (area.contains (label.bounds)) << message;
            EXPECT_FALSE (label.bounds.intersects (textBox)) << message;
            for (size_t j = i + 1; j < geometry.labels.size(); ++j)
                EXPECT_FALSE (label.bounds.intersects (geometry.labels[j].bounds)) << message;

            // Shown in the component, in the label grey, with no tick or glow in its box.
            const auto box = label.bounds.getSmallestIntegerContainer();
            EXPECT_GT (countPixels (image, box, isLabelGrey), 3) << message;
            EXPECT_EQ (countPixels (image, box, isColoured), 0) << message;
        }
    }
}

TEST_P (EditorKnobs, EachKnobIsAsLargeAsItsAreaAllows)
{
    for (auto& knob : knobs)
    {
        const auto geometry = KnobGeometry::forSlider (*knob.slider);
        const auto area = lookAndFeel->getSliderLayout (*knob.slider).sliderBounds.toFloat();
        const auto footprint = geometry.extent.getUnion (geometry.shadowExtent.getIntersection (area));
        EXPECT_TRUE (footprint.getHeight() >= area.getHeight() - 3.5f || footprint.getWidth() >= area.getWidth() - 3.5f)
            << where() << knob.name << ": " << footprint.toString() << " in " << area.toString();
        // A knob too small to read would have no cap to turn.
        EXPECT_GT (geometry.side, 30.0f) << where() << knob.name;
    }
}

// The knob's places are kept between paints; a resize of the window renews them.
TEST (EditorKnobsResize, KnobsFitAgainAfterTheWindowShrinks)
{
    KelzorAudioProcessor processor;
    KelzorAudioProcessorEditor editor (processor);
    editor.setSize (1800, 1174);
    for (auto& knob : knobsOf (editor))
        drawUnclipped (*knob.slider, 40);

    editor.setSize (1104, 720);
    for (auto& knob : knobsOf (editor))
    {
        const auto drawn = ImageProbe::drawnBounds (drawUnclipped (*knob.slider, 40));
        EXPECT_TRUE (juce::Rectangle<int> (40, 40, knob.slider->getWidth(), knob.slider->getHeight()).contains (drawn))
            << knob.name << ": drawn " << drawn.translated (-40, -40).toString() << " in "
            << knob.slider->getLocalBounds().toString();
    }
}

INSTANTIATE_TEST_SUITE_P (SmallestInitialLargest, EditorKnobs,
                          ::testing::Values (juce::Point<int> (1104, 720), juce::Point<int> (1380, 900),
                                             juce::Point<int> (1800, 1174), juce::Point<int> (1060, 720),
                                             juce::Point<int> (1800, 1180)),
                          [] (const auto& size) { return std::to_string (size.param.x) + "x" + std::to_string (size.param.y); });
} // namespace
