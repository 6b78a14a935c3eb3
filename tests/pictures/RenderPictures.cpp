// Renders the editor's look into PNG files for a person to look at:
//   kestramon_pictures <output folder>
// Each picture is drawn without a display, through the same components and
// drawing functions the editor uses.
#include "pictures/Pictures.h"
#include "support/BassRiff.h"

namespace pictures
{
std::unique_ptr<KelzorAudioProcessor> makePlayedProcessor (double seconds)
{
    auto processor = std::make_unique<KelzorAudioProcessor>();
    if (! bass_riff::play (*processor, 0.0, seconds))
        std::cerr << "bass riff not found at " << bass_riff::file().getFullPathName() << ": displays show silence\n";
    return processor;
}
} // namespace pictures

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "pictures");
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    pictures::PictureWriter out (folder);
    KelzorLookAndFeel lookAndFeel;
    pictures::renderThemePictures (out, lookAndFeel);
    // A few seconds into the riff: notes ringing, the analysis and tuner awake.
    auto played = pictures::makePlayedProcessor (6.0);
    pictures::renderPanelPictures (out, lookAndFeel, *played);
    pictures::renderAdvancedDnaPictures (out, lookAndFeel);
    pictures::renderVarnifyCorePictures (out, lookAndFeel);
    pictures::renderEditorPictures (out, *played);
    return out.failures == 0 ? 0 : 1;
}
