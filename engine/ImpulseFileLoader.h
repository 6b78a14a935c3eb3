#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/ImpulseMailbox.h"

// Decodes users' impulse-response files on a thread of its own, so that neither
// the audio thread nor the message thread waits for a disk (a slow drive or a
// network share). Requests are numbered and only the newest counts: a request
// replaces one that has not started, and the result of one overtaken while it
// was being decoded is dropped.
//
// Every change of the newest request and every result reach the client while
// the loader's lock is held, so what the client publishes is never overtaken by
// an older result. The client must not call back into the loader from there.
//
// request, deliverNow, waitUntilSettled: any thread but the audio thread.
class ImpulseFileLoader
{
public:
    using Ticket = juce::uint64;

    struct Result
    {
        Ticket ticket = 0;
        int purpose = 0;   // as given with the request
        juce::String path;
        std::unique_ptr<ImpulseMailbox::Parcel> parcel;   // null: no path, or it did not decode
    };

    struct Client
    {
        virtual ~Client() = default;
        // A request became the newest.
        virtual void requestMade (int purpose, const juce::String& path) = 0;
        // The newest request's result.
        virtual void resultReady (Result& result) = 0;
    };

    explicit ImpulseFileLoader (Client& owner) : client (owner) {}
    // Waits for a decode in progress to end, then stops the thread.
    ~ImpulseFileLoader();

    // Queues the file for decoding; the thread starts with the first request.
    Ticket request (const juce::String& path, int purpose);

    // Hands the client, on the calling thread and as the newest request, a
    // result that needs no decoding: an empty path, or a file decoded elsewhere.
    Ticket deliverNow (const juce::String& path, std::unique_ptr<ImpulseMailbox::Parcel> parcel, int purpose);

    // Blocks until the ticket's result has been delivered or a newer request
    // overtook it (true), or until timeoutMs have passed (false).
    bool waitUntilSettled (Ticket ticket, int timeoutMs);

    // The newest ticket when its file is still being decoded.
    std::optional<Ticket> ticketBeingDecoded() const;

private:
    struct Job
    {
        Ticket ticket;
        int purpose;
        juce::String path;
    };

    void run();
    Ticket makeNewest (int purpose, const juce::String& path);   // with the lock held

    Client& client;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::optional<Job> waiting;
    Ticket newest = 0, settled = 0;
    bool stopping = false;
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (ImpulseFileLoader)
};
