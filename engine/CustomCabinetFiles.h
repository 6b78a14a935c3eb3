#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/CabinetModule.h"
#include "engine/ImpulseFileLoader.h"

// Which user response the cabinet holds for "CUSTOM WAV", relative to the path
// the state names: none named, its file being decoded, in use, or not loadable
// (missing, unreadable, empty, not audio), in which case the built-in response plays.
enum class CustomCabinetStatus { none, loading, loaded, failed };

// How a file the user chose ended: taken, refused (nothing changed), or
// overtaken by a newer choice or a state set before it had decoded.
enum class CustomCabinetPick { loaded, refused, overtaken };

// Keeps the cabinet's user response in step with the state's "cabCustomPath"
// and takes the files the user chooses. Files are decoded on the loader thread
// only; the audio thread swaps in a response that is ready, through the
// cabinet's mailbox. The newest request wins.
//
// A stored path (a state set, a preparation) is loaded as it is named: when its
// file cannot be decoded the cabinet falls back to its built-in response, so the
// sound never keeps a response the state does not name. A chosen file changes
// the state only once it has decoded, on the message thread; one that does not
// decode changes nothing.
class CustomCabinetFiles : private ImpulseFileLoader::Client, private juce::AsyncUpdater
{
public:
    // Message thread: stores an accepted chosen file in the state.
    using Accept = std::function<void (const juce::File&)>;
    // Message thread: the path the state names now.
    using StoredPath = std::function<juce::String()>;
    using Finished = std::function<void (CustomCabinetPick)>;

    CustomCabinetFiles (CabinetModule& cabinet, Accept accept, StoredPath storedPath);
    ~CustomCabinetFiles() override;

    // Message thread, after a state was set: loads its path in the background (an
    // empty path withdraws the user's response). A path already loaded or being
    // loaded is not read again; a choice still being decoded is overtaken.
    void followStoredPath (const juce::String& path);

    // The preparing thread, while no audio runs: reads the stored path again (or
    // lets a load under way finish), waiting at most timeoutMs, and puts the
    // response in use at once when it is ready by then; later, it follows through
    // the audio thread as any other load.
    void reloadForPreparation (const juce::String& path, int timeoutMs);

    // Message thread: decodes a chosen file in the background; once it decoded,
    // `accept` stores it and the cabinet takes it. `finished` is called once, later,
    // on the message thread (not after this object is gone).
    void choose (const juce::File& file, Finished finished);

    // Any thread.
    CustomCabinetStatus getStatus() const noexcept { return status.load(); }

private:
    enum Purpose { stored = 0, chosen = 1 };

    struct PendingChoice
    {
        ImpulseFileLoader::Ticket ticket = 0;
        juce::File file;
        Finished finished;
    };

    void requestMade (int purpose, const juce::String& path) override;
    void resultReady (ImpulseFileLoader::Result& result) override;
    void handleAsyncUpdate() override;
    void overtakePendingChoice();

    CabinetModule& cabinet;
    Accept accept;
    StoredPath storedPath;
    std::atomic<CustomCabinetStatus> status { CustomCabinetStatus::none };

    // The newest request, written under the loader's lock.
    std::mutex newestLock;
    juce::String newestPath;
    int newestPurpose = stored;

    // Message thread only.
    std::optional<PendingChoice> pending;
    std::vector<Finished> overtaken;

    // A decoded (or refused) choice on its way from the loader thread.
    std::mutex arrivalLock;
    std::optional<ImpulseFileLoader::Ticket> arrivedTicket;
    std::unique_ptr<ImpulseMailbox::Parcel> arrivedParcel;

    ImpulseFileLoader loader { *this };   // last: its thread stops before the rest goes

    JUCE_DECLARE_NON_COPYABLE (CustomCabinetFiles)
};
