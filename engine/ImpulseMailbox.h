#pragma once

#include <atomic>
#include <memory>

#include "engine/ImpulseResponseFile.h"

// Hands decoded impulse responses to the audio thread without locks or
// allocation there, and brings the spent parcels back to be freed elsewhere.
//
// post, collect: any thread but the audio thread. take, retire: the audio
// thread (or a preparing thread while no audio runs). All wait-free except
// retire, which is lock-free.
class ImpulseMailbox
{
public:
    struct Parcel
    {
        DecodedImpulse impulse;
        Parcel* next = nullptr;
    };

    ImpulseMailbox() = default;
    ~ImpulseMailbox();

    // Replaces any parcel the audio thread has not taken yet, and frees it.
    void post (std::unique_ptr<Parcel> parcel);

    // The newest parcel, or nullptr. The caller owns it until it retires it.
    Parcel* take() noexcept { return pending.exchange (nullptr, std::memory_order_acq_rel); }

    // Gives a taken parcel back for collect to free.
    void retire (Parcel* parcel) noexcept;

    // Frees every retired parcel.
    void collect();

private:
    std::atomic<Parcel*> pending { nullptr };
    std::atomic<Parcel*> retired { nullptr };

    JUCE_DECLARE_NON_COPYABLE (ImpulseMailbox)
};
