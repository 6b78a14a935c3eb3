#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/DesktopWindows.h"

// The processor's parameter state and the hosted plug-in need a message manager.
int main (int argc, char** argv)
{
    // Before the framework connects to the display and looks its atoms up.
    desktop_windows::prepare();
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
