#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/ImpulseFileLoader.h"
#include "support/CustomCabinetWaits.h"

namespace
{
// Records what the loader hands over, as the cabinet's owner would publish it.
struct Recorder : ImpulseFileLoader::Client
{
    void requestMade (int, const juce::String&) override { ++requests; }
    void resultReady (ImpulseFileLoader::Result& result) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        delivered.push_back ({ result.ticket, result.path, result.parcel != nullptr });
    }

    struct Delivery
    {
        ImpulseFileLoader::Ticket ticket;
        juce::String path;
        bool decoded;
    };

    std::vector<Delivery> deliveries()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return delivered;
    }

    int requests = 0;   // under the loader's lock
    std::mutex lock;
    std::vector<Delivery> delivered;
};
} // namespace

TEST (ImpulseFileLoader, OnlyTheNewestRequestIsDeliveredAndNothingOlderFollowsIt)
{
    juce::TemporaryFile a (".wav"), b (".wav");
    custom_cabinet::writeEchoResponse (a.getFile(), 10.0, 48000.0, 1.5);
    custom_cabinet::writeEchoResponse (b.getFile(), 20.0);

    Recorder recorder;
    {
        ImpulseFileLoader loader (recorder);
        ImpulseFileLoader::Ticket last = 0;
        for (int i = 0; i < 20; ++i)
            last = loader.request ((i % 2 == 0 ? a : b).getFile().getFullPathName(), 0);
        ASSERT_TRUE (loader.waitUntilSettled (last, testsupport::generousWaitMs));
        EXPECT_FALSE (loader.ticketBeingDecoded().has_value());

        const auto delivered = recorder.deliveries();
        ASSERT_FALSE (delivered.empty());
        EXPECT_EQ (delivered.back().ticket, last);
        EXPECT_EQ (delivered.back().path, b.getFile().getFullPathName());
        EXPECT_TRUE (delivered.back().decoded);
        for (size_t i = 1; i < delivered.size(); ++i)
            EXPECT_LT (delivered[i - 1].ticket, delivered[i].ticket);

        // A result delivered at once overtakes a request that may still be under
        // way, whose result then never follows it; a file that does not decode
        // arrives without audio.
        const auto overtaken = loader.request (a.getFile().getFullPathName(), 0);
        const auto now = loader.deliverNow ({}, nullptr, 0);
        EXPECT_TRUE (loader.waitUntilSettled (overtaken, 0));
        const auto missing = loader.request ("/nonexistent/cabinet.wav", 0);
        ASSERT_TRUE (loader.waitUntilSettled (missing, testsupport::generousWaitMs));
        const auto after = recorder.deliveries();
        for (size_t i = 1; i < after.size(); ++i)
            EXPECT_LT (after[i - 1].ticket, after[i].ticket);
        ASSERT_GE (after.size(), 2u);
        EXPECT_EQ (after[after.size() - 2].ticket, now);
        EXPECT_FALSE (after[after.size() - 2].decoded);
        EXPECT_EQ (after.back().ticket, missing);
        EXPECT_FALSE (after.back().decoded);
        EXPECT_EQ (recorder.requests, 23);
    }   // the loader stops its thread here, with nothing left running
}
