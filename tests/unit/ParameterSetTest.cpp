#include <gtest/gtest.h>

#include "engine/KelzorAudioProcessor.h"

TEST (ParameterSet, HasFortyOneParametersInSnapshotOrder)
{
    KelzorAudioProcessor p;
    const auto& params = p.getParameters();
    ASSERT_EQ (params.size(), numParameters);
    for (int i = 0; i < numParameters; ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), juce::String (snapshotParameterIds[i]));
    }
}
