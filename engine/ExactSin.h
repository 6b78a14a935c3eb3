#pragma once

// out[i] = std::sin (in[i]) for floats, to the bit, several at a time where the
// processor allows. The C library picks its single-precision sine by processor:
// with AVX2 and FMA it runs a double-precision polynomial with fused
// multiply-adds. On such processors this block evaluates that same algorithm
// (same table, same reduction, same fused operations) four lanes at a time;
// anywhere else, and for any input outside the fast range (|x| >= 120, or not
// finite), it calls the library. in and out may be the same array.
void exactSinBlock (const float* in, float* out, int count) noexcept;

// True when exactSinBlock evaluates in vector lanes on this processor.
bool exactSinBlockIsVectorised() noexcept;
