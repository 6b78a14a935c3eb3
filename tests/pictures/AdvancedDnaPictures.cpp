/*
 * Builds, for each editor size and language, a fresh processor, an editor-sized frame and a DNA
 * Lab panel at the layout's advancedDna rectangle, then writes one PNG of that rectangle. Making a
 * new processor for each picture keeps the Portuguese changes out of the English pictures.
 */
#include "pictures/Pictures.h"
#include "ui/editor/EditorLayout.h"
#include "ui/panels/AdvancedDnaComponent.h"
#include "ui/theme/UiLanguage.h"

namespace pictures
{
// The DNA Lab at its place in the three editor sizes, in both languages. The
// Portuguese pictures also show two modules switched off and a refused file.
void renderAdvancedDnaPictures (PictureWriter& out, KelzorLookAndFeel& lookAndFeel)
{
    for (const auto& size : editorSizes)
    {
        for (int language : { 0, 1 })
        {
            ScopedUiLanguage scopedLanguage (language);
            KelzorAudioProcessor processor;
            EditorFrame frame (processor, size, lookAndFeel);
            AdvancedDnaComponent panel (processor);
            const auto bounds = EditorLayout::forSize (size.x, size.y).advancedDna;
            frame.addAndMakeVisible (panel);
            panel.setBounds (bounds);
            panel.applyLanguage();

            if (language == 1)
            {
                // Module 1 maps to driveOn and module 3 to chorusOn, and a normalised value of 0
                // turns each off.
                for (int module : { 1, 3 })
                    if (auto* parameter = processor.apvts.getParameter (module == 1 ? "driveOn" : "chorusOn"))
                        parameter->setValueNotifyingHost (0.0f);
                // 4.5 is in the parameter's own range, so it is converted to the 0 to 1 value the
                // host call expects.
                if (auto* parameter = processor.apvts.getParameter ("eqbody"))
                    parameter->setValueNotifyingHost (parameter->convertTo0to1 (4.5f));
                panel.handleChosenImpulseFile (juce::File ("/nonexistent/impulse.wav"));
            }
            // The refresh comes after the changes, so the picture shows them.
            panel.refresh();

            const auto name = "dna-lab-" + juce::String (size.x) + "x" + juce::String (size.y) + (language == 1 ? "-pt" : "-en");
            out.write (name, frame.snapshotOf (panel, bounds));
        }
    }
}
} // namespace pictures
