#include <gtest/gtest.h>

#include "ui/theme/HelpTextBindings.h"
#include "ui/theme/UiLanguage.h"

namespace
{
// The help texts of a control's own children (a slider's text box, a combo box's label).
juce::StringArray partTexts (juce::Component& control)
{
    juce::StringArray texts;
    for (auto* child : control.getChildren())
        if (auto* client = dynamic_cast<juce::TooltipClient*> (child))
            texts.add (client->getTooltip());
    return texts;
}

// A slider with a text box, a combo box and a label share one text; a button has
// its own. Renewing builds each text once more, in the language of the moment,
// and every part that shows a balloon (the slider's text box and the combo
// box's label too) carries it.
TEST (HelpTextBindings, RenewBuildsEachTextOnceAndReachesTheFrameworksOwnParts)
{
    ScopedUiLanguage english (0);
    juce::Slider slider;
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 18);
    juce::ComboBox box;
    juce::Label label;
    juce::TextButton button;

    int sharedBuilds = 0, buttonBuilds = 0;
    HelpTextBindings bindings;
    bindings.bind ([&sharedBuilds]
                   {
                       ++sharedBuilds;
                       return textForLanguage ("shared", "compartilhado");
                   },
                   { &slider, &box, &label });
    bindings.bind ([&buttonBuilds]
                   {
                       ++buttonBuilds;
                       return textForLanguage ("button", "botão");
                   },
                   { &button });
    EXPECT_EQ (sharedBuilds, 1);
    EXPECT_EQ (buttonBuilds, 1);

    ASSERT_FALSE (partTexts (slider).isEmpty());
    ASSERT_FALSE (partTexts (box).isEmpty());

    // What bind set, then each renewal after a switch.
    struct Step
    {
        int language;
        const char* shared;
        const char* own;
    };
    const Step steps[] = { { 0, "shared", "button" }, { 1, "compartilhado", "botão" }, { 0, "shared", "button" } };
    int renewals = 0;
    for (const auto& step : steps)
    {
        if (&step != &steps[0])
        {
            currentUiLanguage = step.language;
            bindings.renew();
            ++renewals;
        }
        const auto shared = juce::String::fromUTF8 (step.shared);
        EXPECT_EQ (slider.getTooltip(), shared);
        EXPECT_EQ (box.getTooltip(), shared);
        for (auto* control : { static_cast<juce::Component*> (&slider), static_cast<juce::Component*> (&box) })
            for (auto& part : partTexts (*control))
                EXPECT_EQ (part, shared);
        EXPECT_EQ (label.getTooltip(), shared);
        EXPECT_EQ (button.getTooltip(), juce::String::fromUTF8 (step.own));
        EXPECT_EQ (sharedBuilds, 1 + renewals);
        EXPECT_EQ (buttonBuilds, 1 + renewals);
    }
    EXPECT_EQ (renewals, 2);
}
} // namespace
