#include <gtest/gtest.h>

#include <juce_data_structures/juce_data_structures.h>

#include "ui/editor/EditorShape.h"
#include "support/WaitFor.h"
#include "ui/editor/StandaloneInputUnmute.h"

#if JucePlugin_Build_Standalone
 #include <juce_audio_processors/juce_audio_processors.h>
 #include <juce_audio_utils/juce_audio_utils.h>
 #include <juce_gui_extra/juce_gui_extra.h>
 #include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
 #include <dlfcn.h>
 #include "ui/editor/KelzorAudioProcessorEditor.h"
#endif

#if defined(__SANITIZE_ADDRESS__)
 #define KESTRAMON_LEAK_CHECKED 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define KESTRAMON_LEAK_CHECKED 1
 #endif
#endif
#if KESTRAMON_LEAK_CHECKED
 #include <sanitizer/lsan_interface.h>
#endif

namespace
{
// A wrapper-like settings file in a temporary folder, read back from disk on request.
struct SettingsFile
{
    SettingsFile() { folder.createDirectory(); }
    ~SettingsFile() { folder.deleteRecursively(); }

    static juce::PropertiesFile::Options options()
    {
        juce::PropertiesFile::Options o;
        o.storageFormat = juce::PropertiesFile::storeAsXML;
        o.millisecondsBeforeSaving = -1;   // saved only when the test says so
        return o;
    }

    std::unique_ptr<juce::PropertiesFile> open() const
    {
        return std::make_unique<juce::PropertiesFile> (file, options());
    }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("kestramon-settings", "");
    const juce::File file = folder.getChildFile ("KESTRAMON.settings");
};

struct Case
{
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;   // settings before
    bool mutedBefore;
    bool unmutes;
    bool mutedAfter;
    bool shouldMuteInputAfter;   // the stored "shouldMuteInput" afterwards (missing reads as true)
};
} // namespace

TEST (StandaloneInputUnmute, UnmutesOncePerSettingsFile)
{
    const std::vector<Case> cases {
        { "fresh settings", {}, true, true, false, false },
        { "wrapper stored its muted default", { { "shouldMuteInput", "1" } }, true, true, false, false },
        { "flag stored as false", { { "kestramonInputUnmutedOnce", "0" }, { "shouldMuteInput", "1" } }, true, true, false, false },
        { "already unmuted once", { { "kestramonInputUnmutedOnce", "1" }, { "shouldMuteInput", "0" } }, false, false, false, false },
        { "user muted again", { { "kestramonInputUnmutedOnce", "1" }, { "shouldMuteInput", "1" } }, true, false, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SettingsFile settingsFile;
        {
            auto settings = settingsFile.open();
            for (const auto& [key, value] : c.stored)
                settings->setValue (key, value);
            ASSERT_TRUE (settings->saveIfNeeded());
        }
        const auto fileBefore = settingsFile.file.loadFileAsString();

        auto settings = settingsFile.open();
        juce::Value mute (c.mutedBefore);
        EXPECT_EQ (StandaloneInputUnmute::applyOnce (*settings, mute), c.unmutes);
        EXPECT_EQ ((bool) mute.getValue(), c.mutedAfter);
        ASSERT_TRUE (settings->saveIfNeeded());

        auto reread = settingsFile.open();
        EXPECT_EQ (reread->getBoolValue ("shouldMuteInput", true), c.shouldMuteInputAfter);
        EXPECT_TRUE (reread->getBoolValue ("kestramonInputUnmutedOnce", false));
        if (! c.unmutes)
        {
            EXPECT_EQ (settingsFile.file.loadFileAsString(), fileBefore);
        }
    }
}

TEST (StandaloneInputUnmute, AUserWhoMutesAfterTheFirstStartStaysMuted)
{
    juce::PropertySet settings;
    juce::Value mute (true);
    EXPECT_TRUE (StandaloneInputUnmute::applyOnce (settings, mute));
    EXPECT_FALSE ((bool) mute.getValue());

    // The user mutes the input again in the wrapper's audio settings; the wrapper stores it.
    mute.setValue (true);
    settings.setValue ("shouldMuteInput", true);

    // A later editor (or a later start) leaves that alone.
    EXPECT_FALSE (StandaloneInputUnmute::applyOnce (settings, mute));
    EXPECT_TRUE ((bool) mute.getValue());
    EXPECT_TRUE (settings.getBoolValue ("shouldMuteInput", false));
    EXPECT_TRUE (settings.getBoolValue ("kestramonInputUnmutedOnce", false));
}

TEST (StandaloneInputUnmute, OutsideTheStandaloneProgramNothingHappens)
{
    // The test program is no standalone application and has no wrapper window.
    ASSERT_FALSE (juce::JUCEApplicationBase::isStandaloneApp());
    EXPECT_FALSE (StandaloneInputUnmute::applyToStandaloneWrapper());
}

#if JucePlugin_Build_Standalone
namespace
{
juce::JUCEApplicationBase* noApplication() { return nullptr; }

// Makes the test program look like the standalone program for as long as it lives:
// the framework's "is this a standalone application" and "loaded as" flags.
struct ScopedStandaloneProgram
{
    ScopedStandaloneProgram()
        : previousCreate (juce::JUCEApplicationBase::createInstance),
          previousWrapper (juce::PluginHostType::jucePlugInClientCurrentWrapperType)
    {
        juce::JUCEApplicationBase::createInstance = &noApplication;
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    }

    ~ScopedStandaloneProgram()
    {
        juce::JUCEApplicationBase::createInstance = previousCreate;
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = previousWrapper;
    }

    juce::JUCEApplicationBase::CreateInstanceFunction previousCreate;
    juce::AudioProcessor::WrapperType previousWrapper;
};

// The framework ignores X errors only when its display was opened by a standalone
// application; the test program opened its display earlier, as an ordinary one.
// Without a window manager (Xvfb) a new window's first move asks for an atom that
// does not exist, which Xlib's default handler would answer by ending the process.
// This installs the same do-nothing handler the standalone program runs with.
struct ScopedIgnoredXErrors
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    ScopedIgnoredXErrors()
    {
        if (auto* x11 = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD))
        {
            setHandler = reinterpret_cast<SetHandler> (::dlsym (x11, "XSetErrorHandler"));
            if (setHandler != nullptr)
                previous = setHandler (&ignore);
            ::dlclose (x11);
        }
    }

    ~ScopedIgnoredXErrors()
    {
        if (setHandler != nullptr)
            setHandler (previous);
    }

    static int ignore (void*, void*) { return 0; }

    SetHandler setHandler = nullptr;
    Handler previous = nullptr;
};

// The framework's own window, holder and processor, as the program makes them.
// Xlib keeps the locale tables it builds for the first window title until the
// process ends, and the framework unloads Xlib before the leak checker looks:
// those blocks are not this program's and are left out of the check.
std::unique_ptr<juce::StandaloneFilterWindow> makeWrapperWindow (juce::PropertySet* settings)
{
   #if KESTRAMON_LEAK_CHECKED
    __lsan::ScopedDisabler xlibLocaleTables;
   #endif
    return std::make_unique<juce::StandaloneFilterWindow> ("KESTRAMON", juce::Colours::black, settings, true);
}

// The program's own window opened on a fresh settings file, with the holder it
// made and the editor it opened.
struct OpenedWrapperWindow
{
    juce::AudioProcessorEditor* editor() const
    {
        return holder != nullptr ? holder->processor->getActiveEditor() : nullptr;
    }

    SettingsFile settingsFile;
    ScopedStandaloneProgram standalone;
    ScopedIgnoredXErrors ignoredXErrors;
    std::unique_ptr<juce::StandaloneFilterWindow> window = makeWrapperWindow (settingsFile.open().release());
    juce::StandalonePluginHolder* holder = juce::StandalonePluginHolder::getInstance();
};
} // namespace

TEST (StandaloneInputUnmute, FindsTheWrapperOfTheStandaloneProgramAndUnmutesItOnce)
{
    SettingsFile settingsFile;
    ScopedStandaloneProgram standalone;
    ScopedIgnoredXErrors ignoredXErrors;
    ASSERT_TRUE (juce::JUCEApplicationBase::isStandaloneApp());

    auto window = makeWrapperWindow (settingsFile.open().release());
    auto* holder = juce::StandalonePluginHolder::getInstance();
    ASSERT_EQ (holder, window->getPluginHolder());
    ASSERT_TRUE ((bool) holder->getMuteInputValue().getValue());

    EXPECT_TRUE (StandaloneInputUnmute::applyToStandaloneWrapper());
    EXPECT_FALSE ((bool) holder->getMuteInputValue().getValue());
    EXPECT_FALSE (holder->settings->getBoolValue ("shouldMuteInput", true));
    EXPECT_TRUE (holder->settings->getBoolValue ("kestramonInputUnmutedOnce", false));

    // The wrapper takes the change asynchronously and then passes the input.
    EXPECT_TRUE (testsupport::waitUntil ([&] { return ! holder->muteInput.load(); }, true));

    // Once only.
    holder->getMuteInputValue().setValue (true);
    EXPECT_FALSE (StandaloneInputUnmute::applyToStandaloneWrapper());
    EXPECT_TRUE ((bool) holder->getMuteInputValue().getValue());

    window.reset();
    EXPECT_EQ (juce::StandalonePluginHolder::getInstance(), nullptr);
}

TEST (StandaloneInputUnmute, TheEditorThatTheProgramOpensUnmutesOnce)
{
    // The wrapper's window builds the processor and our editor, which posts its unmute.
    OpenedWrapperWindow program;
    auto& window = program.window;
    auto* holder = program.holder;
    ASSERT_NE (holder, nullptr);
    auto* editor = dynamic_cast<KelzorAudioProcessorEditor*> (program.editor());
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE ((bool) holder->getMuteInputValue().getValue()) << "the call runs after the constructor has returned";

    EXPECT_TRUE (testsupport::waitUntil ([&] { return ! (bool) holder->getMuteInputValue().getValue(); }, true));
    EXPECT_FALSE (holder->settings->getBoolValue ("shouldMuteInput", true));
    EXPECT_TRUE (holder->settings->getBoolValue ("kestramonInputUnmutedOnce", false));

    // The user mutes the input again: the editor's unmute leaves it alone from now on.
    holder->getMuteInputValue().setValue (true);
    editor->unmuteStandaloneInputOnce();
    EXPECT_TRUE ((bool) holder->getMuteInputValue().getValue());

    window.reset();
}

TEST (StandaloneInputUnmute, AnEditorClosedBeforeItsPostedCallRunsLeavesTheInputAlone)
{
    OpenedWrapperWindow program;
    auto& window = program.window;
    auto* holder = program.holder;
    ASSERT_NE (holder, nullptr);
    ASSERT_NE (program.editor(), nullptr);
    window->clearContentComponent();   // deletes the editor, its call still queued
    ASSERT_EQ (holder->processor->getActiveEditor(), nullptr);

    // A call posted now runs after the editor's queued one.
    bool queuedCallsRan = false;
    juce::MessageManager::callAsync ([&queuedCallsRan] { queuedCallsRan = true; });
    ASSERT_TRUE (testsupport::waitUntil ([&] { return queuedCallsRan; }, true));
    EXPECT_TRUE ((bool) holder->getMuteInputValue().getValue());
    EXPECT_FALSE (holder->settings->getBoolValue ("kestramonInputUnmutedOnce", false));

    window.reset();
}

// The standalone window gives its editor every size through the editor's own
// constrainer, whatever size the window itself is given (by its corner, by the
// window manager or from its saved place): the editor always keeps its shape.
TEST (StandaloneWindow, KeepsItsEditorInShapeWhateverSizeTheWindowTakes)
{
    OpenedWrapperWindow program;
    auto& window = program.window;
    auto* editor = program.editor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (1380, 900));

    for (auto request : { juce::Point<int> (1800, 720), juce::Point<int> (1600, 900), juce::Point<int> (1100, 1180),
                          juce::Point<int> (1060, 720), juce::Point<int> (1800, 1180) })
    {
        SCOPED_TRACE (request.toString());
        window->setBoundsConstrained (window->getBounds().withSize (request.x, request.y));   // the window's corner
        EXPECT_TRUE (EditorShape::isAllowed (editor->getLocalBounds())) << editor->getLocalBounds().toString();

        window->setSize (request.x, request.y);   // imposed from outside
        EXPECT_TRUE (testsupport::waitUntil ([&] { return EditorShape::isAllowed (editor->getLocalBounds()); }, true))
            << editor->getLocalBounds().toString();
    }
    window.reset();
}
#endif
