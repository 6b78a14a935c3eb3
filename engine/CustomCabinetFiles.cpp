#include "engine/CustomCabinetFiles.h"

CustomCabinetFiles::CustomCabinetFiles (CabinetModule& c, Accept acceptChoice, StoredPath pathNow)
    : cabinet (c), accept (std::move (acceptChoice)), storedPath (std::move (pathNow))
{
}

CustomCabinetFiles::~CustomCabinetFiles()
{
    cancelPendingUpdate();
}

//==============================================================================
void CustomCabinetFiles::followStoredPath (const juce::String& path)
{
    // A state set now is newer than a file still being decoded for the user.
    overtakePendingChoice();

    {
        const std::lock_guard<std::mutex> guard (newestLock);
        // Reading the same file again would only restart the convolution's
        // cross-fade; a failed one is tried again (it may have come back).
        if (newestPurpose == stored && newestPath == path && status.load() != CustomCabinetStatus::failed)
            return;
    }

    if (path.isEmpty())
        loader.deliverNow ({}, nullptr, stored);
    else
        loader.request (path, stored);
}

void CustomCabinetFiles::reloadForPreparation (const juce::String& path, int timeoutMs)
{
    // A load under way (a state's path or a chosen file) is left to finish rather
    // than started again; otherwise the stored file is read afresh.
    if (const auto underWay = loader.ticketBeingDecoded())
        loader.waitUntilSettled (*underWay, timeoutMs);
    else if (path.isEmpty())
        loader.deliverNow ({}, nullptr, stored);
    else
        loader.waitUntilSettled (loader.request (path, stored), timeoutMs);

    cabinet.adoptPendingCustomImpulse();
}

void CustomCabinetFiles::choose (const juce::File& file, Finished finished)
{
    overtakePendingChoice();
    pending = PendingChoice { 0, file, std::move (finished) };
    // The result is handled on this thread later, so the ticket is in place by then.
    pending->ticket = loader.request (file.getFullPathName(), chosen);
}

void CustomCabinetFiles::overtakePendingChoice()
{
    if (! pending.has_value())
        return;

    overtaken.push_back (std::move (pending->finished));
    pending.reset();
    triggerAsyncUpdate();
}

//==============================================================================
void CustomCabinetFiles::requestMade (int purpose, const juce::String& path)
{
    {
        const std::lock_guard<std::mutex> guard (newestLock);
        newestPurpose = purpose;
        newestPath = path;
    }
    // A chosen file leaves the stored response as it is until it is accepted.
    if (purpose == stored)
        status.store (CustomCabinetStatus::loading);
}

void CustomCabinetFiles::resultReady (ImpulseFileLoader::Result& result)
{
    if (result.purpose == stored)
    {
        if (result.parcel != nullptr)
        {
            cabinet.offerCustomImpulse (std::move (result.parcel));
            status.store (CustomCabinetStatus::loaded);
        }
        else
        {
            cabinet.withdrawCustomImpulse();
            status.store (result.path.isEmpty() ? CustomCabinetStatus::none : CustomCabinetStatus::failed);
        }
        return;
    }

    {
        const std::lock_guard<std::mutex> guard (arrivalLock);
        arrivedTicket = result.ticket;
        arrivedParcel = std::move (result.parcel);
    }
    triggerAsyncUpdate();
}

void CustomCabinetFiles::handleAsyncUpdate()
{
    auto overtakenNow = std::move (overtaken);
    overtaken.clear();

    std::optional<ImpulseFileLoader::Ticket> ticket;
    std::unique_ptr<ImpulseMailbox::Parcel> parcel;
    {
        const std::lock_guard<std::mutex> guard (arrivalLock);
        ticket.swap (arrivedTicket);
        parcel = std::move (arrivedParcel);
    }

    if (ticket.has_value() && pending.has_value() && pending->ticket == *ticket)
    {
        auto choice = std::move (*pending);
        pending.reset();

        if (parcel != nullptr)
        {
            accept (choice.file);
            loader.deliverNow (choice.file.getFullPathName(), std::move (parcel), stored);
            if (choice.finished)
                choice.finished (CustomCabinetPick::loaded);
        }
        else
        {
            // The choice may have overtaken a stored path still being read: read it again.
            if (status.load() == CustomCabinetStatus::loading)
                followStoredPath (storedPath());
            if (choice.finished)
                choice.finished (CustomCabinetPick::refused);
        }
    }

    for (auto& finished : overtakenNow)
        if (finished)
            finished (CustomCabinetPick::overtaken);
}
