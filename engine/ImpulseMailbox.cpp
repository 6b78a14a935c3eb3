/*
 * Lets the audio thread take the newest posted parcel through one atomic slot, and lets it hand
 * spent parcels back through a second list. post and collect free those parcels off the audio
 * thread.
 */
#include "engine/ImpulseMailbox.h"

ImpulseMailbox::~ImpulseMailbox()
{
    delete pending.exchange (nullptr);
    collect();
}

void ImpulseMailbox::post (std::unique_ptr<Parcel> parcel)
{
    // Spent parcels are freed on every post, so the retired list stays short between posts.
    collect();
    delete pending.exchange (parcel.release(), std::memory_order_acq_rel);
}

void ImpulseMailbox::retire (Parcel* parcel) noexcept
{
    if (parcel == nullptr)
        return;

    // Only whole lists are ever removed (collect), so this push cannot suffer ABA.
    auto* head = retired.load (std::memory_order_relaxed);
    do
        parcel->next = head;
    while (! retired.compare_exchange_weak (head, parcel, std::memory_order_release, std::memory_order_relaxed));
}

void ImpulseMailbox::collect()
{
    auto* parcel = retired.exchange (nullptr, std::memory_order_acquire);
    while (parcel != nullptr)
    {
        auto* next = parcel->next;
        delete parcel;
        parcel = next;
    }
}
