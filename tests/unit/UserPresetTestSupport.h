#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include <juce_core/juce_core.h>

namespace userpreset_testing
{
// Points HOME at a fresh temporary folder for as long as it lives (the Documents
// folder, and so the presets folder, then lie inside it); restores HOME and
// deletes the folder after.
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome()
        : home (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("kestramon-home", ""))
    {
        if (const char* old = std::getenv ("HOME"))
            previous = std::make_unique<std::string> (old);
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTemporaryHome()
    {
        if (previous != nullptr)
            ::setenv ("HOME", previous->c_str(), 1);
        else
            ::unsetenv ("HOME");
        home.deleteRecursively();
    }

    const juce::File home;

private:
    std::unique_ptr<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryHome)
};

// Runs `work` on its own thread and returns its result. Work that does not finish
// within a generous bound (it waits on a pipe, or reads a device without end) ends
// the test program with a failure instead of hanging it: a std::async future would
// wait for the stuck thread in its destructor.
template <typename Work>
auto finishesWithin (std::chrono::seconds bound, Work work) -> decltype (work())
{
    using Result = decltype (work());
    auto task = std::make_shared<std::packaged_task<Result()>> (std::move (work));
    auto future = task->get_future();
    std::thread ([task] { (*task)(); }).detach();
    if (future.wait_for (bound) != std::future_status::ready)
    {
        ADD_FAILURE() << "did not finish within " << bound.count() << " s";
        std::fprintf (stderr, "Work did not finish within %d s: stopping the test program.\n", (int) bound.count());
        std::fflush (stderr);
        std::_Exit (1);
    }
    return future.get();
}
} // namespace userpreset_testing
