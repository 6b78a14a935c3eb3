/*
 * Tests the top bar: its static status and caption texts in both languages, the brand column
 * layout worked out from width, height and metrics, refresh reporting true only when the text on
 * screen changes, and where the bar paints. TopBarRig places the bar inside a host of known width,
 * so uiMetricsFor gives a known scale; a 1380-wide host gives scale 1.0. Layout tests recompute
 * the same rows through brandColumnFor, then compare pixels inside and outside those rows. The
 * pixel helpers and snapshot come from the status panel test support.
 */
#include <gtest/gtest.h>

#include "StatusPanelTestSupport.h"
#include "engine/KelzorAudioProcessor.h"
#include "ui/panels/TopNavigationComponent.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

using namespace status_panel_test;

namespace
{
// The top bar in a top-level host of a chosen width, so that its scale is known.
struct TopBarRig
{
    // Host and bar default to 1380 wide, which makes the metrics scale exactly 1.0.
    explicit TopBarRig (int hostWidth = 1380, int width = 1380, int height = 100)
    {
        host.setSize (hostWidth, 800);
        // The bar is built after the host has its size, then placed at the origin of the host.
        bar = std::make_unique<TopNavigationComponent> (processor);
        host.addAndMakeVisible (*bar);
        bar->setBounds (0, 0, width, height);
    }

    // Recomputes the bar's column layout from its current size and the metrics of its host, as the
    // bar itself lays out its rows.
    TopNavigationComponent::BrandColumn column() const
    {
        return TopNavigationComponent::brandColumnFor ((float) bar->getWidth(), (float) bar->getHeight(),
                                                       uiMetricsFor (*bar));
    }

    // Declared before the bar so that it outlives the bar that is built on it.
    KelzorAudioProcessor processor;
    juce::Component host;
    std::unique_ptr<TopNavigationComponent> bar;
};
} // namespace

TEST (TopNavigation, StatusLineShowsTheBuildsVersionAndTheRate)
{
    // Language 0 is English for the rest of this scope.
    ScopedUiLanguage english (0);
    // The rate is shown in kHz with one decimal place: 48000 gives 48.0 and 44100 gives 44.1,
    // while zero gives AUDIO OFFLINE instead.
    EXPECT_EQ (TopNavigationComponent::statusText (48000.0),
               "ADAPTIVE PROCESSING ENGINE  |  V1.0.4  |  48.0 kHz  |  32-BIT FLOAT  |  LINUX NATIVE");
    EXPECT_EQ (TopNavigationComponent::statusText (44100.0),
               "ADAPTIVE PROCESSING ENGINE  |  V1.0.4  |  44.1 kHz  |  32-BIT FLOAT  |  LINUX NATIVE");
    EXPECT_EQ (TopNavigationComponent::statusText (0.0),
               "ADAPTIVE PROCESSING ENGINE  |  V1.0.4  |  AUDIO OFFLINE  |  32-BIT FLOAT  |  LINUX NATIVE");
    // A negative rate is also treated as offline.
    EXPECT_TRUE (TopNavigationComponent::statusText (-44100.0).contains ("AUDIO OFFLINE"));
    // The version is the build's own, so the bar cannot drift from the plug-in.
    EXPECT_TRUE (TopNavigationComponent::statusText (48000.0).contains ("V" + juce::String (JucePlugin_VersionString) + " "));
    EXPECT_EQ (TopNavigationComponent::captionText(), "COGNITIVE SNAPSHOT");
}

TEST (TopNavigation, PortugueseTexts)
{
    ScopedUiLanguage portuguese (1);
    EXPECT_EQ (TopNavigationComponent::statusText (0.0),
               juce::String::fromUTF8 ("MOTOR DE PROCESSAMENTO ADAPTATIVO  |  V1.0.4  |  ÁUDIO OFFLINE  |  32-BIT FLOAT  |  LINUX NATIVO"));
    EXPECT_EQ (TopNavigationComponent::statusText (96000.0),
               juce::String::fromUTF8 ("MOTOR DE PROCESSAMENTO ADAPTATIVO  |  V1.0.4  |  96.0 kHz  |  32-BIT FLOAT  |  LINUX NATIVO"));
    EXPECT_EQ (TopNavigationComponent::captionText(), "SNAPSHOT COGNITIVO");
}

TEST (TopNavigation, BrandColumnRows)
{
    const auto c = TopNavigationComponent::brandColumnFor (1380.0f, 100.0f, makeUiMetrics (1.0f));
    EXPECT_EQ (c.title, juce::Rectangle<float> (18.0f, 10.0f, 0.285f * 1380.0f, 35.0f));
    EXPECT_EQ (c.tagLine, juce::Rectangle<float> (18.0f, 45.0f, 0.285f * 1380.0f, 17.0f));
    EXPECT_EQ (c.credits, juce::Rectangle<float> (18.0f, 62.0f, 0.285f * 1380.0f, 15.0f));
    EXPECT_EQ (c.status, juce::Rectangle<float> (18.0f, 77.0f, 0.285f * 1380.0f, 13.0f));

    // A low bar: the title takes what there is, the rows below get nothing.
    const auto low = TopNavigationComponent::brandColumnFor (1380.0f, 40.0f, makeUiMetrics (1.0f));
    // A 40-high bar gives the title 20 pixels of height and the status row none.
    EXPECT_FLOAT_EQ (low.title.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ (low.status.getHeight(), 0.0f);
    // A narrow one: width minus the margins.
    EXPECT_FLOAT_EQ (TopNavigationComponent::brandColumnFor (30.0f, 100.0f, makeUiMetrics (1.0f)).title.getWidth(), 0.0f);
}

TEST (TopNavigation, ReadsTheProcessorsRateAndRefreshesOnlyOnAChange)
{
    ScopedUiLanguage english (0);
    TopBarRig rig;
    // A processor that no host or device has prepared reports a rate of 0, so the status reads
    // AUDIO OFFLINE.
    ASSERT_EQ (rig.processor.getSampleRate(), 0.0) << "no rate until a host or device sets one";
    // The first refresh always reports a change, since nothing has been shown yet.
    EXPECT_TRUE (rig.bar->refresh()) << "first tick";
    EXPECT_FALSE (rig.bar->refresh());

    rig.processor.setRateAndBufferSizeDetails (48000.0, 512);
    EXPECT_TRUE (rig.bar->refresh());
    EXPECT_FALSE (rig.bar->refresh());
    // Only the buffer size changes, and it is not shown, so the text stays the same.
    rig.processor.setRateAndBufferSizeDetails (48000.0, 128);
    EXPECT_FALSE (rig.bar->refresh()) << "the block size is not shown";
    // 48000.01 still formats as 48.0 kHz, so refresh compares the formatted text rather than the
    // raw rate.
    rig.processor.setRateAndBufferSizeDetails (48000.01, 128);
    EXPECT_FALSE (rig.bar->refresh()) << "the same text";

    {
        // Switching the language changes the text, so refresh reports a change; leaving the scope
        // switches back, which reports another.
        ScopedUiLanguage portuguese (1);
        EXPECT_TRUE (rig.bar->refresh());
        EXPECT_FALSE (rig.bar->refresh());
    }
    EXPECT_TRUE (rig.bar->refresh());
}

TEST (TopNavigation, ARateChangeRedrawsOnlyTheStatusLine)
{
    TopBarRig rig;
    // Two renders, offline and at 48 kHz; every pixel that differs must lie inside the status row
    // rounded to whole pixels.
    const auto offline = snapshot (*rig.bar);
    rig.processor.setRateAndBufferSizeDetails (48000.0, 512);
    const auto online = snapshot (*rig.bar);

    const auto status = rig.column().status.toNearestInt();
    int differentInside = 0, differentOutside = 0;
    for (int y = 0; y < offline.getHeight(); ++y)
        for (int x = 0; x < offline.getWidth(); ++x)
            if (offline.getPixelAt (x, y) != online.getPixelAt (x, y))
                ++(status.contains (x, y) ? differentInside : differentOutside);
    EXPECT_GT (differentInside, 0);
    EXPECT_EQ (differentOutside, 0);
}

TEST (TopNavigation, TitleTagLineAndSeparatorAreDrawnInsideTheBar)
{
    // The bar sits 20 pixels down in a 140-high capture, so anything painted outside its 100 rows
    // would show in the margins.
    TopBarRig rig (1380, 1380, 100);
    rig.bar->setTopLeftPosition (0, 20);
    const auto image = rig.host.createComponentSnapshot ({ 0, 0, 1380, 140 }, true, 1.0f);
    const auto barArea = rig.bar->getBounds();
    // Equal counts over the whole image and over the bar's area mean nothing visible lies outside
    // the bar.
    EXPECT_EQ (countVisible (image, image.getBounds()), countVisible (image, barArea));

    const auto column = rig.column();
    // Moves a rectangle from bar coordinates into host coordinates.
    const auto inHost = [&] (juce::Rectangle<float> r) { return r.toNearestInt() + barArea.getPosition(); };
    EXPECT_GT (countPixels (image, inHost (column.tagLine), [] (juce::Colour p) { return isMintish (p); }), 20);
    EXPECT_GT (countPixels (image, inHost (column.title),
                            [] (juce::Colour p) { return p.getRed() > 200 && p.getGreen() > 200 && p.getBlue() > 200; }),
               50)
        << "the title's light metal";

    // The separator: one pixel column at 0.29 w, lighter than its neighbours.
    const int sx = (int) (0.29f * 1380.0f);
    const auto mid = image.getPixelAt (sx, 20 + 50);
    const auto beside = image.getPixelAt (sx + 3, 20 + 50);
    EXPECT_GT (mid.getBrightness(), beside.getBrightness());

    // A bar of zero size must paint nothing, even into a 40 × 40 image.
    rig.bar->setSize (0, 0);
    juce::Image empty (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (empty);
        rig.bar->paint (g);
    }
    EXPECT_EQ (countVisible (empty, empty.getBounds()), 0);
}
