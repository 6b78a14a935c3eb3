#include <gtest/gtest.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "engine/KelzorAudioProcessor.h"
#include "support/BassSignal.h"
#include "support/CustomCabinetWaits.h"
#include "support/ParameterTools.h"

// Real-time safety of processBlock, in an executable of its own: it replaces the
// process-wide allocator and the mutex entry points, which would disturb other
// tests and cannot coexist with the sanitizers' own replacements.
//
// While `onAudioThread` is set on the calling thread, every heap allocation
// (operator new and the C allocator both end up in malloc below, and the
// framework's HeapBlock calls the C allocator directly) and every mutex
// acquisition is counted. A mutex inside the synthesiser object is the
// framework's synthesiser lock, which the audio block may take; the IIR filters'
// spin locks are not mutexes and are not seen. Any other count is a defect.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);
extern "C" void __libc_free (void*);

namespace
{
thread_local bool onAudioThread = false;
std::atomic<int> allocations { 0 }, foreignLocks { 0 };
const void* allowedLockBegin = nullptr;
const void* allowedLockEnd = nullptr;

// The first offending call stack, kept without allocating.
void* firstStack[48];
std::atomic<int> firstStackDepth { 0 };

void noteOffence (std::atomic<int>& counter)
{
    if (counter.fetch_add (1) == 0 && firstStackDepth.load() == 0)
    {
        onAudioThread = false; // backtrace must not count itself
        firstStackDepth = backtrace (firstStack, 48);
        onAudioThread = true;
    }
}

void countAllocation()
{
    if (onAudioThread)
        noteOffence (allocations);
}

using MutexFunction = int (*) (pthread_mutex_t*);
MutexFunction realLock = nullptr, realTryLock = nullptr;

void countLock (const void* mutex)
{
    if (onAudioThread && ! (mutex >= allowedLockBegin && mutex < allowedLockEnd))
        noteOffence (foreignLocks);
}

struct ScopedAudioThread
{
    ScopedAudioThread() { onAudioThread = true; }
    ~ScopedAudioThread() { onAudioThread = false; }
};
} // namespace

extern "C"
{
void* malloc (size_t n) { countAllocation(); return __libc_malloc (n); }
void* calloc (size_t n, size_t size) { countAllocation(); return __libc_calloc (n, size); }
void* realloc (void* p, size_t n) { countAllocation(); return __libc_realloc (p, n); }
void free (void* p) { __libc_free (p); }
void* memalign (size_t alignment, size_t n) { countAllocation(); return __libc_memalign (alignment, n); }
void* aligned_alloc (size_t alignment, size_t n) { countAllocation(); return __libc_memalign (alignment, n); }
int posix_memalign (void** out, size_t alignment, size_t n)
{
    countAllocation();
    *out = __libc_memalign (alignment, n);
    return *out != nullptr || n == 0 ? 0 : ENOMEM;
}

int pthread_mutex_lock (pthread_mutex_t* m)
{
    countLock (m);
    return realLock (m);
}
int pthread_mutex_trylock (pthread_mutex_t* m)
{
    countLock (m);
    return realTryLock (m);
}
}

void* operator new (size_t n)
{
    if (void* p = std::malloc (n == 0 ? 1 : n))
        return p;
    throw std::bad_alloc();
}
void* operator new[] (size_t n) { return operator new (n); }
void* operator new (size_t n, const std::nothrow_t&) noexcept { return std::malloc (n == 0 ? 1 : n); }
void* operator new[] (size_t n, const std::nothrow_t&) noexcept { return std::malloc (n == 0 ? 1 : n); }
void* operator new (size_t n, std::align_val_t a)
{
    void* p = nullptr;
    if (posix_memalign (&p, juce::jmax ((size_t) a, sizeof (void*)), n == 0 ? 1 : n) == 0 && p != nullptr)
        return p;
    throw std::bad_alloc();
}
void* operator new[] (size_t n, std::align_val_t a) { return operator new (n, a); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, size_t) noexcept { std::free (p); }
void operator delete[] (void* p, size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, size_t, std::align_val_t) noexcept { std::free (p); }

namespace
{
// Resolved before main, while the process has one thread.
const bool mutexFunctionsResolved = []
{
    realLock = reinterpret_cast<MutexFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    realTryLock = reinterpret_cast<MutexFunction> (dlsym (RTLD_NEXT, "pthread_mutex_trylock"));
    void* warm[4];
    backtrace (warm, 4); // loads the unwinder now rather than inside a counted call
    return realLock != nullptr && realTryLock != nullptr;
}();

struct Offences
{
    int allocations, locks;
    std::string stack;
};

Offences takeOffences()
{
    Offences o { allocations.exchange (0), foreignLocks.exchange (0), {} };
    if (const int depth = firstStackDepth.exchange (0); depth > 0)
    {
        char** symbols = backtrace_symbols (firstStack, depth);
        for (int i = 0; symbols != nullptr && i < depth; ++i)
            o.stack += std::string ("\n    ") + symbols[i];
        std::free (symbols);
    }
    return o;
}

// Plays a bass line with twelve held notes plus a moving one, every module
// switched on, every other parameter automated between blocks.
Offences playAndCount (KelzorAudioProcessor& p, juce::AudioParameterChoice& held, int value, double rate, int announced)
{
    testsupport::setChoice (held, value);
    testsupport::setAllSwitches (p, true);
    testsupport::AutomationFuzzer fuzz (1234u + (unsigned) value);
    fuzz.holdIndex (p.getParameters().indexOf (&held));
    for (auto* s : testsupport::switchParameters (p))
        fuzz.holdIndex (p.getParameters().indexOf (s));

    p.prepareToPlay (rate, announced);
    allowedLockBegin = &p.synth;
    allowedLockEnd = reinterpret_cast<const char*> (&p.synth) + sizeof (p.synth);

    testsupport::BassSignal bass (rate);
    juce::AudioBuffer<float> buffer (2, announced * 2);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);
    std::mt19937 sizes (99u + (unsigned) value);
    takeOffences();

    constexpr int warmUpBlocks = 16, countedBlocks = 120;
    for (int block = 0; block < warmUpBlocks + countedBlocks; ++block)
    {
        // Mostly the announced size, sometimes smaller, sometimes (against the rules) twice it.
        const int pick = (int) (sizes() % 10);
        const int n = pick < 6 ? announced : (pick < 9 ? 1 + (int) (sizes() % (unsigned) announced) : 2 * announced);
        buffer.setSize (2, n, false, false, true);
        for (int j = 0; j < n; ++j)
        {
            const float x = bass.next();
            buffer.setSample (0, j, x);
            buffer.setSample (1, j, 0.2f * x);
        }
        midi.clear();
        if (block == 0)
            for (int v = 0; v < 12; ++v)
                midi.addEvent (juce::MidiMessage::noteOn (1, 28 + 3 * v, (juce::uint8) 90), 0);
        if (block % 5 == 1)
        {
            midi.addEvent (juce::MidiMessage::noteOn (1, 70 + block % 7, (juce::uint8) 100), n / 2);
            midi.addEvent (juce::MidiMessage::pitchWheel (1, (block * 977) % 16384), n / 3);
        }
        if (block % 5 == 3)
            midi.addEvent (juce::MidiMessage::noteOff (1, 70 + (block - 2) % 7), 0);
        if (block == warmUpBlocks)
            takeOffences(); // whatever happened while warming up is not counted

        fuzz.randomiseSome (p, 4);
        ScopedAudioThread audio;
        p.processBlock (buffer, midi);
    }
    p.releaseResources();
    return takeOffences();
}
} // namespace

TEST (RealtimeSafety, MutexInterpositionIsActive)
{
    // Guards the test itself: a mutex taken on the audio thread outside the
    // synthesiser must be seen.
    ASSERT_TRUE (mutexFunctionsResolved);
    std::mutex m;
    allowedLockBegin = allowedLockEnd = nullptr;
    {
        ScopedAudioThread audio;
        std::lock_guard<std::mutex> lock (m);
        auto* leak = new int (3);
        delete leak;
    }
    const auto o = takeOffences();
    EXPECT_EQ (o.locks, 1);
    EXPECT_EQ (o.allocations, 1);
}

TEST (RealtimeSafety, NoAllocationOrForeignLockInAnyChoiceWithNotesPlaying)
{
    KelzorAudioProcessor p;
    const auto choices = testsupport::choiceParameters (p);
    ASSERT_FALSE (choices.empty());
    for (auto* choice : choices)
        for (int value = 0; value < choice->choices.size(); ++value)
        {
            const auto o = playAndCount (p, *choice, value, value % 2 == 0 ? 48000.0 : 44100.0, value % 3 == 0 ? 64 : 512);
            EXPECT_EQ (o.allocations, 0) << choice->getParameterID() << " = " << choice->choices[value] << o.stack;
            EXPECT_EQ (o.locks, 0) << choice->getParameterID() << " = " << choice->choices[value] << o.stack;
        }
}

// Mode changes while notes are held and the wheel is bent: entering LIVE stops
// every voice, LIVE blocks follow the wheel (a long SysEx among their events),
// and the notes struck after LIVE start at the wheel's bend. Entering and leaving
// LIVE from both SYNTH and HYBRID, inside the counted blocks.
TEST (RealtimeSafety, NoAllocationOrForeignLockWhenTheModeChangesWithNotesHeld)
{
    KelzorAudioProcessor p;
    auto* mode = testsupport::findChoice (p, "mode");
    ASSERT_NE (mode, nullptr);
    testsupport::setAllSwitches (p, true);
    constexpr int announced = 256;
    p.prepareToPlay (48000.0, announced);
    allowedLockBegin = &p.synth;
    allowedLockEnd = reinterpret_cast<const char*> (&p.synth) + sizeof (p.synth);

    testsupport::BassSignal bass (48000.0);
    juce::AudioBuffer<float> buffer (2, announced);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    std::uint8_t sysEx[40] {};
    for (size_t i = 0; i < sizeof (sysEx); ++i)
        sysEx[i] = (std::uint8_t) (i % 128);
    takeOffences();

    constexpr int warmUpBlocks = 8, countedBlocks = 144, blocksPerMode = 6;
    const int modes[] = { 2, 0, 1, 0 }; // HYBRID, LIVE, SYNTH, LIVE
    for (int block = 0; block < warmUpBlocks + countedBlocks; ++block)
    {
        const int m = modes[(block / blocksPerMode) % 4];
        testsupport::setChoice (*mode, m);
        for (int j = 0; j < announced; ++j)
            buffer.setSample (0, j, bass.next()), buffer.setSample (1, j, 0.0f);

        midi.clear();
        midi.addEvent (juce::MidiMessage::pitchWheel (1, (block * 2731) % 16384), 3);
        if (block % blocksPerMode == 0)
            for (int v = 0; v < 12; ++v)
                midi.addEvent (juce::MidiMessage::noteOn (1, 28 + 3 * v, (juce::uint8) 90), 10 + v);
        if (m == 0)
        {
            midi.addEvent (juce::MidiMessage::createSysExMessage (sysEx, (int) sizeof (sysEx)), 20);
            midi.addEvent (juce::MidiMessage::noteOff (1, 31), 40);
        }
        if (block == warmUpBlocks)
            takeOffences();

        ScopedAudioThread audio;
        p.processBlock (buffer, midi);
    }
    const auto o = takeOffences();
    EXPECT_EQ (o.allocations, 0) << o.stack;
    EXPECT_EQ (o.locks, 0) << o.stack;
}

// States that name the user's cabinet file, set on another thread while audio
// runs: the audio thread only swaps in what the loader thread prepared (a
// response, or the withdrawal of one), without allocating or locking.
TEST (RealtimeSafety, NoAllocationOrForeignLockWhenAStateBringsACabinetFile)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("kestramon-realtime", "");
    ASSERT_TRUE (dir.createDirectory());
    const auto near = custom_cabinet::writeEchoResponse (dir.getChildFile ("near.wav"), 5.0);
    const auto far = custom_cabinet::writeEchoResponse (dir.getChildFile ("far.wav"), 30.0, 44100.0);
    const auto text = dir.getChildFile ("text.wav");
    ASSERT_TRUE (text.replaceWithText ("not audio"));

    KelzorAudioProcessor source;
    testsupport::setAllSwitches (source, true);
    const std::pair<juce::String, CustomCabinetStatus> states[] = {
        { near.getFullPathName(), CustomCabinetStatus::loaded }, { far.getFullPathName(), CustomCabinetStatus::loaded },
        { text.getFullPathName(), CustomCabinetStatus::failed }, { near.getFullPathName(), CustomCabinetStatus::loaded },
        { {}, CustomCabinetStatus::none },                       { far.getFullPathName(), CustomCabinetStatus::loaded },
    };
    std::vector<juce::MemoryBlock> blocks;
    for (const auto& [path, status] : states)
        blocks.push_back (custom_cabinet::stateNaming (source, path));

    KelzorAudioProcessor p;
    testsupport::setAllSwitches (p, true);
    p.prepareToPlay (48000.0, 128);
    allowedLockBegin = &p.synth;
    allowedLockEnd = reinterpret_cast<const char*> (&p.synth) + sizeof (p.synth);
    takeOffences();

    std::atomic<bool> stop { false };
    std::atomic<int> played { 0 };
    std::thread audio ([&]
    {
        testsupport::BassSignal bass (48000.0);
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        midi.ensureSize (256);
        while (! stop.load())
        {
            for (int j = 0; j < 128; ++j)
            {
                const float x = bass.next();
                buffer.setSample (0, j, x);
                buffer.setSample (1, j, x);
            }
            {
                ScopedAudioThread counted;
                p.processBlock (buffer, midi);
            }
            played.fetch_add (1);
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    });

    // Each state's outcome is awaited, then enough blocks for the audio thread to
    // take it and for the convolution to cross-fade to it.
    for (size_t i = 0; i < std::size (states); ++i)
    {
        SCOPED_TRACE (states[i].first);
        p.setStateInformation (blocks[i].getData(), (int) blocks[i].getSize());
        EXPECT_TRUE (custom_cabinet::waitForStatus (p, states[i].second));
        const int target = played.load() + 100;
        EXPECT_TRUE (custom_cabinet::waitUntil ([&] { return played.load() >= target; }));
        // The counted blocks did take it.
        EXPECT_EQ (p.cabinet.customLoaded.load(), states[i].second == CustomCabinetStatus::loaded);
    }
    stop = true;
    audio.join();

    const auto o = takeOffences();
    EXPECT_EQ (o.allocations, 0) << o.stack;
    EXPECT_EQ (o.locks, 0) << o.stack;
    dir.deleteRecursively();
}
