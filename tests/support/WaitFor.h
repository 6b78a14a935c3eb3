#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport
{
// What a test waits for on another thread (a loader, a timer, the audio thread)
// is the event itself, within a bound generous enough for a busy two-core
// machine running sanitizers, never a fixed time.
inline constexpr int generousWaitMs = 20000;

// Polls `done` until it holds or the bound runs out; returns whether it holds.
// With pumpMessages the message loop runs between polls (for what is delivered
// as a message: timers, asynchronous updates), otherwise the thread sleeps 1 ms.
inline bool waitUntil (const std::function<bool()>& done, bool pumpMessages = false, int boundMs = generousWaitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (boundMs);
    while (! done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return done();
        if (pumpMessages)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        else
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}
} // namespace testsupport
