// The whole editor at its smallest, initial and largest size, in both
// languages, with the DNA Lab closed and open, after the bass riff has played.
// Each size goes through the editor's own constrainer, as the window's corner
// and a host's request do, and the file is named after the size reached.
#include "pictures/Pictures.h"
#include "support/BassRiff.h"
#include "ui/editor/KelzorAudioProcessorEditor.h"
#include "ui/theme/UiLanguage.h"

namespace pictures
{
void renderEditorPictures (PictureWriter& out, KelzorAudioProcessor& played)
{
    for (auto size : editorSizes)
        for (int language : { 0, 1 })
            for (bool dnaLab : { false, true })
            {
                ScopedUiLanguage scoped (language);
                KelzorAudioProcessorEditor editor (played);
                editor.applyLanguage (language, false);
                editor.setBoundsConstrained ({ 0, 0, size.x, size.y });
                const auto reached = editor.getBounds();
                editor.setAdvancedVisible (dnaLab);
                // A second of ticks with the riff going on, so the meters and the
                // animation have moved to where the playing puts them.
                for (int tick = 0; tick < 30; ++tick)
                {
                    bass_riff::play (played, 6.0 + tick * 0.033, 0.033);
                    editor.tick();
                }
                out.write ("editor-" + juce::String (reached.getWidth()) + "x" + juce::String (reached.getHeight())
                               + (language == 1 ? "-pt" : "-en") + (dnaLab ? "-dna-lab" : ""),
                           editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f));
            }
}
} // namespace pictures
