/*
 * Checks the processor's fixed identity and its accepted channel layouts. It has a 0.5 s tail,
 * takes MIDI in but sends none, and adds no latency. It has one program that ignores selection and
 * renaming, and it can build a fresh editor after an earlier one is destroyed. Its layouts accept
 * mono or stereo in with stereo out only.
 */
#include "ProcessorFixture.h"

TEST (ProcessorShell, IdentityProgramsAndEditor)
{
    KelzorAudioProcessor p;
    EXPECT_EQ (p.getName(), "KESTRAMON");
    EXPECT_DOUBLE_EQ (p.getTailLengthSeconds(), 0.5);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    // Selecting an out-of-range program and renaming program 0 are both ignored: the current
    // program stays 0 and its name stays empty.
    p.setCurrentProgram (3);
    p.changeProgramName (0, "x");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), juce::String());
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Bass Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");

    ASSERT_TRUE (p.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> first (p.createEditor());
    ASSERT_NE (first, nullptr);
    // Destroying the first editor before creating the second checks that a new editor can be made
    // once the old one is gone.
    first.reset();
    std::unique_ptr<juce::AudioProcessorEditor> second (p.createEditor());
    EXPECT_NE (second, nullptr);
}

TEST (ProcessorShell, AcceptsStereoOrMonoInWithStereoOutOnly)
{
    KelzorAudioProcessor p;
    using Set = juce::AudioChannelSet;
    struct Case { Set in, out; bool ok; };
    for (const auto& c : { Case { Set::stereo(), Set::stereo(), true }, Case { Set::mono(), Set::stereo(), true },
                           Case { Set::stereo(), Set::mono(), false }, Case { Set::mono(), Set::mono(), false },
                           Case { Set::disabled(), Set::stereo(), false }, Case { Set::create5point1(), Set::stereo(), false },
                           Case { Set::stereo(), Set::create5point1(), false } })
    {
        // Each layout holds exactly one input bus and one output bus. A disabled input and any 5.1
        // bus are rejected.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.ok) << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}
