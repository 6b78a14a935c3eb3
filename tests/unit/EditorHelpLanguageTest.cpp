#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "ui/editor/EditorTexts.h"
#include "ui/editor/KelzorAudioProcessorEditor.h"
#include "ui/theme/UiLanguage.h"

// Every help balloon of a real editor speaks the language the window shows:
// when it opens (whatever language the previous window of the process left)
// and after each switch through the language box, both ways. The walk covers
// every component of the window, the hidden DNA Lab and the framework's own
// parts (a combo box's label, a slider's text box) included.
namespace
{
enum class Language { neither, english, portuguese };

const char* nameOf (Language l)
{
    return l == Language::english ? "English" : l == Language::portuguese ? "Portuguese" : "neither";
}

// Decided from the text alone: the headings of a help text, or one of the
// editor's short help texts. Names that read the same in both count as neither.
Language languageOf (const juce::String& text)
{
    for (const char* heading : { "\nWHAT IT IS: ", "\nIN THE SOUND: ", "\nHOW TO USE: " })
        if (text.contains (heading))
            return Language::english;
    for (const char* heading : { "\nO QUE É: ", "\nNO SOM: ", "\nCOMO USAR: " })
        if (text.contains (juce::String::fromUTF8 (heading)))
            return Language::portuguese;
    for (const auto& shortText : { EditorTexts::languageTooltip, EditorTexts::saveTooltip, EditorTexts::loadTooltip })
    {
        if (text == shortText.english)
            return Language::english;
        if (text == juce::String::fromUTF8 (shortText.portuguese))
            return Language::portuguese;
    }
    return Language::neither;
}

struct Balloon
{
    juce::Component* owner;
    juce::String text;
};

// Every component under the root (recursively, shown or hidden) that offers a non-empty help text.
void collectBalloons (juce::Component& root, std::vector<Balloon>& found)
{
    for (auto* child : root.getChildren())
    {
        if (auto* client = dynamic_cast<juce::TooltipClient*> (child))
        {
            const auto text = client->getTooltip();
            if (text.isNotEmpty())
                found.push_back ({ child, text });
        }
        collectBalloons (*child, found);
    }
}

// Where a component sits, for the failure message: its class and those of its parents.
juce::String pathOf (juce::Component* c)
{
    juce::StringArray names;
    for (; c != nullptr; c = c->getParentComponent())
        names.insert (0, typeid (*c).name() + (c->getName().isNotEmpty() ? "(" + c->getName() + ")" : juce::String()));
    return names.joinIntoString (" / ");
}

// The editor's language box: the box that offers "PT-BR".
juce::ComboBox* findLanguageBox (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* box = dynamic_cast<juce::ComboBox*> (child))
            for (int i = 0; i < box->getNumItems(); ++i)
                if (box->getItemText (i) == "PT-BR")
                    return box;
        if (auto* inner = findLanguageBox (*child))
            return inner;
    }
    return nullptr;
}

struct Census
{
    int expected = 0, neutral = 0;
    std::vector<juce::String> wrong;
};

// Counts the balloons by language; those in the other language are listed.
Census takeCensus (juce::Component& editor, Language shown)
{
    std::vector<Balloon> balloons;
    collectBalloons (editor, balloons);
    Census census;
    for (auto& b : balloons)
    {
        const auto l = languageOf (b.text);
        if (l == shown)
            ++census.expected;
        else if (l == Language::neither)
            ++census.neutral;
        else
            census.wrong.push_back (pathOf (b.owner) + ": " + b.text.upToFirstOccurrenceOf ("\n", false, false));
    }
    return census;
}

struct EditorHelpLanguage : ::testing::Test
{
    ScopedUiLanguage restore { 0 };   // the language is process-wide
    KelzorAudioProcessor processor;
    std::unique_ptr<KelzorAudioProcessorEditor> editor;

    void TearDown() override { editor.reset(); }

    // Every balloon in `shown`, with the DNA Lab closed and open; returns the
    // number of balloons in that language (closed).
    int expectAllIn (Language shown, const char* when)
    {
        const auto closed = takeCensus (*editor, shown);
        for (auto& w : closed.wrong)
            ADD_FAILURE() << when << ", expected " << nameOf (shown) << ": " << w;
        EXPECT_EQ (closed.neutral, 0) << when << ": balloons whose language could not be told";

        // Opening the DNA Lab refreshes it; its balloons stay in the language too.
        editor->setAdvancedVisible (true);
        editor->tick();
        const auto open = takeCensus (*editor, shown);
        for (auto& w : open.wrong)
            ADD_FAILURE() << when << ", DNA Lab open, expected " << nameOf (shown) << ": " << w;
        EXPECT_EQ (open.expected, closed.expected) << when;
        editor->setAdvancedVisible (false);
        return closed.expected;
    }
};

TEST_F (EditorHelpLanguage, EveryBalloonFollowsTheLanguageAtOpeningAndAfterEachSwitch)
{
    struct Case
    {
        const char* stored;   // "uiLanguage" of the state the editor opens on
        int leftBefore;       // the language the previous window of the process left
        Language opening, other;
    };
    const Case cases[] = {
        { "pt-BR", 0, Language::portuguese, Language::english },
        { "en", 1, Language::english, Language::portuguese },
    };

    int countAtFirstOpening = -1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        currentUiLanguage = c.leftBefore;
        processor.apvts.state.setProperty ("uiLanguage", c.stored, nullptr);
        editor = std::make_unique<KelzorAudioProcessorEditor> (processor);
        editor->tick();

        const int atOpening = expectAllIn (c.opening, "at opening");
        // Every panel contributes: the window carries well over a hundred balloons.
        EXPECT_GT (atOpening, 100);
        if (countAtFirstOpening < 0)
            countAtFirstOpening = atOpening;
        EXPECT_EQ (atOpening, countAtFirstOpening) << "the same controls carry balloons in both languages";

        auto* languageBox = findLanguageBox (*editor);
        ASSERT_NE (languageBox, nullptr);
        const auto switchTo = [&] (Language l)
        {
            languageBox->setSelectedId (l == Language::portuguese ? 2 : 1, juce::sendNotificationSync);
            editor->tick();
        };

        switchTo (c.other);
        EXPECT_EQ (expectAllIn (c.other, "after the first switch"), atOpening);
        switchTo (c.opening);
        EXPECT_EQ (expectAllIn (c.opening, "after switching back"), atOpening);
        editor.reset();
    }
}
} // namespace
