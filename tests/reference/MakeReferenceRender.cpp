#include <juce_events/juce_events.h>

#include <cstdio>

#include "support/ReferenceRender.h"

// Writes the digests of the reference renders from the build at hand:
//   kestramon_reference_render tests/reference/render-reference.bin
// Run it only from a build whose sound is known good (before a change that must
// not alter the output), and commit the file.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: kestramon_reference_render OUTPUT_FILE\n");
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    std::vector<testsupport::ReferenceRecord> records;
    const auto scenarios = testsupport::referenceScenarios();
    for (size_t i = 0; i < scenarios.size(); ++i)
    {
        records.push_back ({ scenarios[i].name, testsupport::renderReference (scenarios[i], (int) i) });
        std::printf ("%s\n", scenarios[i].name.c_str());
    }

    juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1])));
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
    {
        std::fprintf (stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    testsupport::writeReference (out, records);
    out.flush();
    std::printf ("%d scenarios written to %s\n", (int) records.size(), file.getFullPathName().toRawUTF8());
    return 0;
}
