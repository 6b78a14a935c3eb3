// The panels at the sizes they have in the smallest, initial and largest editor,
// in both languages, against a processor that has played the bass riff.
#include "pictures/Pictures.h"
#include "ui/editor/EditorLayout.h"
#include "ui/panels/BassVisionComponent.h"
#include "ui/panels/ChromaticTunerComponent.h"
#include "ui/panels/FooterStatusComponent.h"
#include "ui/panels/TopNavigationComponent.h"
#include "ui/panels/CognitiveSnapshotComponent.h"
#include "ui/panels/EngineSelectorComponent.h"
#include "ui/panels/InstrumentProfileComponent.h"
#include "ui/theme/UiLanguage.h"

namespace pictures
{
namespace
{
// Renders one panel type at every editor size in both languages; `settle` runs
// the panel's per-tick steps before the picture is taken.
template <typename Panel, typename BoundsOf, typename Settle>
void renderPanel (PictureWriter& out, KelzorLookAndFeel& lookAndFeel, KelzorAudioProcessor& processor,
                  const juce::String& name, BoundsOf boundsOf, Settle settle)
{
    // Each panel type gives six pictures: three editor sizes times two languages.
    for (auto size : editorSizes)
        for (int language : { 0, 1 })
        {
            // The language is set before the panel is built, so any text the panel takes when it
            // is built is already in that language.
            ScopedUiLanguage scoped (language);
            EditorFrame frame (processor, size, lookAndFeel);
            // Each picture gets a new panel, but the processor is the shared one that played the
            // riff, so no panel state carries from one size or language to the next.
            Panel panel (processor);
            const auto bounds = boundsOf (EditorLayout::forSize (size.x, size.y));
            frame.addAndMakeVisible (panel);
            panel.setBounds (bounds);
            // settle runs with the panel already in the frame at its final bounds, so its steps
            // see the layout at the editor's scale.
            settle (panel);
            // The panel is taken out again so that snapshotOf adds it and sets its bounds anew
            // before drawing.
            frame.removeChildComponent (&panel);
            // For example, the tuner at 1380 by 900 in English is written as
            // panel-tuner-1380x900-en.
            out.write ("panel-" + name + "-" + juce::String (size.x) + "x" + juce::String (size.y)
                           + (language == 1 ? "-pt" : "-en"),
                       frame.snapshotOf (panel, bounds));
        }
}
} // namespace

// Renders seven panel types, 42 pictures in all, against the processor passed in. For each type,
// one lambda picks its rectangle from the layout and the other gives the step it needs before
// drawing.
void renderPanelPictures (PictureWriter& out, KelzorLookAndFeel& lookAndFeel, KelzorAudioProcessor& played)
{
    // The engine selector and snapshot panels only have their language applied, while the last
    // four panels call refresh.
    renderPanel<EngineSelectorComponent> (out, lookAndFeel, played, "engine-selector",
                                          [] (const EditorLayout& l) { return l.engineSelector; },
                                          [] (EngineSelectorComponent& p) { p.applyLanguage(); });
    renderPanel<CognitiveSnapshotComponent> (out, lookAndFeel, played, "snapshots",
                                             [] (const EditorLayout& l) { return l.cognitiveSnapshots; },
                                             [] (CognitiveSnapshotComponent& p) { p.applyLanguage(); });
    // Bass Vision is the only panel given more than one step: advanceMeters runs forty times
    // before the picture.
    renderPanel<BassVisionComponent> (out, lookAndFeel, played, "bass-vision",
                                      [] (const EditorLayout& l) { return l.bassVision; },
                                      [] (BassVisionComponent& p) { for (int i = 0; i < 40; ++i) p.advanceMeters(); });
    renderPanel<InstrumentProfileComponent> (out, lookAndFeel, played, "instrument-profile",
                                             [] (const EditorLayout& l) { return l.instrumentProfile; },
                                             [] (InstrumentProfileComponent& p) { p.refresh(); });
    renderPanel<ChromaticTunerComponent> (out, lookAndFeel, played, "tuner",
                                          [] (const EditorLayout& l) { return l.tuner; },
                                          [] (ChromaticTunerComponent& p) { p.refresh(); });
    renderPanel<TopNavigationComponent> (out, lookAndFeel, played, "top-bar",
                                         [] (const EditorLayout& l) { return l.topNavigation; },
                                         [] (TopNavigationComponent& p) { p.refresh(); });
    renderPanel<FooterStatusComponent> (out, lookAndFeel, played, "footer",
                                        [] (const EditorLayout& l) { return l.footer; },
                                        [] (FooterStatusComponent& p) { p.refresh(); });
}
} // namespace pictures
