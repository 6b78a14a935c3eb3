/*
 * Loads the built VST3 binary with dlopen as a host would, calls ModuleEntry, takes the plug-in
 * factory and checks its vendor information and each class's info and class ID. The calls follow
 * the module's required order: ModuleEntry before GetPluginFactory, then both factory references
 * are released before ModuleExit and dlclose.
 */
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <dlfcn.h>
#include <pluginterfaces/base/ipluginbase.h>

// Reads the VST3 factory of the built bundle the way a host does, before any
// framework code interprets it.
namespace
{
using GetFactory = Steinberg::IPluginFactory* (PLUGIN_API*) ();

// Reads the 32-bit word at byte offset 4 * index of the 16-byte class ID, first byte in the top
// bits; bytes AB CD EF 01 give 0xABCDEF01.
juce::uint32 word (const Steinberg::TUID cid, int index)
{
    const auto* b = reinterpret_cast<const juce::uint8*> (cid) + 4 * index;
    // Words three and four are stored most significant byte first on every platform.
    return ((juce::uint32) b[0] << 24) | ((juce::uint32) b[1] << 16) | ((juce::uint32) b[2] << 8) | b[3];
}

// Packs four characters with the first in the top byte, matching what word() reads back: "ABCD"
// gives 0x41424344.
constexpr juce::uint32 code (const char (&c)[5])
{
    return ((juce::uint32) c[0] << 24) | ((juce::uint32) c[1] << 16) | ((juce::uint32) c[2] << 8) | (juce::uint32) c[3];
}
} // namespace

TEST (Factory, ListsTheClassesWithVendorVersionAndCodes)
{
    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here with
    // dlerror's text rather than later in a call.
    void* library = dlopen (KESTRAMON_VST3_BINARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (library, nullptr) << dlerror();
    // EXPECT rather than ASSERT, so every missing entry point is reported in one run.
    for (auto* symbol : { "GetPluginFactory", "ModuleEntry", "ModuleExit" })
        EXPECT_NE (dlsym (library, symbol), nullptr) << symbol;

    auto moduleEntry = reinterpret_cast<bool (*) (void*)> (dlsym (library, "ModuleEntry"));
    // ModuleEntry gets the library handle and must succeed before the factory may be asked for.
    ASSERT_TRUE (moduleEntry (library));
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (library, "GetPluginFactory"));
    Steinberg::IPluginFactory* factory = getFactory();
    ASSERT_NE (factory, nullptr);

    Steinberg::PFactoryInfo info;
    ASSERT_EQ (factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "Varn Audio");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");
    EXPECT_TRUE ((info.flags & Steinberg::PFactoryInfo::kUnicode) != 0);

    Steinberg::IPluginFactory2* factory2 = nullptr;
    // The second factory interface provides PClassInfo2 with vendor, version and subcategories;
    // queryInterface adds a reference that is released before ModuleExit.
    ASSERT_EQ (factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2), Steinberg::kResultOk);

    const int count = factory->countClasses();
    ASSERT_GE (count, 2);
    bool sawAudioModule = false;
    for (int i = 0; i < count; ++i)
    {
        Steinberg::PClassInfo2 c;
        ASSERT_EQ (factory2->getClassInfo2 (i, &c), Steinberg::kResultOk);
        SCOPED_TRACE (c.category);
        EXPECT_STREQ (c.name, "KESTRAMON");
        EXPECT_STREQ (c.vendor, "Varn Audio");
        EXPECT_STREQ (c.version, "1.0.4");
        EXPECT_EQ (c.cardinality, Steinberg::PClassInfo::kManyInstances);
        EXPECT_EQ (c.classFlags, 0u);
        // Words 0, 2 and 3 are shared by every class; only word 1 separates the audio module from
        // the controller.
        EXPECT_EQ (word (c.cid, 0), 0xABCDEF01u);
        EXPECT_EQ (word (c.cid, 2), code ("VnAu"));
        EXPECT_EQ (word (c.cid, 3), code ("KlZr"));

        if (juce::String (c.category) == "Audio Module Class")
        {
            sawAudioModule = true;
            EXPECT_EQ (word (c.cid, 1), 0x9182FAEBu);
            EXPECT_STREQ (c.subCategories, "Fx");
        }
        else if (juce::String (c.category) == "Component Controller Class")
        {
            EXPECT_EQ (word (c.cid, 1), 0x1234ABCDu);
        }
    }
    EXPECT_TRUE (sawAudioModule);

    // Released before ModuleExit and dlclose, since the factory's code lives in the library.
    factory2->release();
    factory->release();
    reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")) ();
    dlclose (library);
}
