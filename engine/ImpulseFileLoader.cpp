/*
 * Serialises impulse-response requests through one mutex. Callers number each request via
 * makeNewest, and a lazily started worker takes the waiting job and decodes it without the lock.
 * It hands the result to the client only if its ticket is still the newest. settled records the
 * last delivered ticket, so waiters and ticketBeingDecoded can tell when the newest has caught up.
 */
#include "engine/ImpulseFileLoader.h"

ImpulseFileLoader::~ImpulseFileLoader()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Set under the lock so the worker cannot miss it between testing its wait predicate and
        // sleeping; a decode in progress finishes first, and run then returns at its next wait.
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable())
        thread.join();
}

ImpulseFileLoader::Ticket ImpulseFileLoader::makeNewest (int purpose, const juce::String& path)
{
    ++newest;
    client.requestMade (purpose, path);
    return newest;
}

ImpulseFileLoader::Ticket ImpulseFileLoader::request (const juce::String& path, int purpose)
{
    Ticket ticket = 0;
    {
        const std::lock_guard<std::mutex> guard (lock);
        ticket = makeNewest (purpose, path);
        // Overwrites any job not yet taken, so only the newest unstarted request is decoded.
        waiting = Job { ticket, purpose, path };
        if (! thread.joinable())
            thread = std::thread ([this] { run(); });
    }
    changed.notify_all();
    return ticket;
}

ImpulseFileLoader::Ticket ImpulseFileLoader::deliverNow (const juce::String& path,
                                                        std::unique_ptr<ImpulseMailbox::Parcel> parcel, int purpose)
{
    Ticket ticket = 0;
    {
        const std::lock_guard<std::mutex> guard (lock);
        ticket = makeNewest (purpose, path);
        // An unstarted job is dropped, and a decode in progress will find its ticket overtaken.
        waiting.reset();
        Result result { ticket, purpose, path, std::move (parcel) };
        client.resultReady (result);
        settled = ticket;
    }
    changed.notify_all();
    return ticket;
}

bool ImpulseFileLoader::waitUntilSettled (Ticket ticket, int timeoutMs)
{
    std::unique_lock<std::mutex> guard (lock);
    // A negative timeout counts as 0, and shutting down also ends the wait with true.
    return changed.wait_for (guard, std::chrono::milliseconds (juce::jmax (0, timeoutMs)),
                             [&] { return settled >= ticket || newest > ticket || stopping; });
}

std::optional<ImpulseFileLoader::Ticket> ImpulseFileLoader::ticketBeingDecoded() const
{
    const std::lock_guard<std::mutex> guard (lock);
    // settled reaches newest once the newest result has been delivered, whether by run or by
    // deliverNow.
    if (settled >= newest)
        return std::nullopt;
    return newest;
}

void ImpulseFileLoader::run()
{
    for (;;)
    {
        std::optional<Job> job;
        {
            std::unique_lock<std::mutex> guard (lock);
            changed.wait (guard, [this] { return stopping || waiting.has_value(); });
            if (stopping)
                return;
            // Moves the job out and leaves waiting empty, so the next wait sleeps until a new
            // request arrives.
            job.swap (waiting);
        }

        // The disk is read without the lock, so new requests never wait for it.
        // A stored path comes from a project or preset: it passes the checks of a
        // chosen file before anything opens it.
        auto parcel = std::make_unique<ImpulseMailbox::Parcel>();
        if (! ImpulseResponseFile::isAcceptablePath (job->path)
            || ! ImpulseResponseFile::decode (juce::File (job->path), parcel->impulse))
            parcel.reset();

        {
            const std::lock_guard<std::mutex> guard (lock);
            if (job->ticket != newest)
                continue;   // overtaken: a newer request is waiting or was delivered
            Result result { job->ticket, job->purpose, job->path, std::move (parcel) };
            client.resultReady (result);
            settled = job->ticket;
        }
        changed.notify_all();
    }
}
