/*
 * Runs a zero-latency uniformly partitioned convolution of one mono response on up to two
 * channels. setImpulse sizes the partitions, stores the packed spectrum of every impulse segment
 * and clears per-channel state; processChannel adds each call's samples into the block being
 * filled, transforms that block afresh, multiplies it by the first impulse segment and adds a
 * cached sum of older input spectra times later segments before the inverse transform. Completed
 * blocks pass their tail on as overlap and move a ring of input spectra by one slot. The scratch
 * vectors are shared, so channels run one after another.
 */
#include "engine/CabinetConvolver.h"

#include <algorithm>

// The framework's layout of a packed spectrum of an fftSize-point real signal
// (fftSize + 1 floats): real parts of bins 0 .. N/2-1, a zero, the negated
// imaginary parts of bins N-1 down to N/2+1, and the real part of bin N/2.

void CabinetConvolver::setImpulse (const float* impulse, int length, int maxBlockSize)
{
    impulseLength = std::max (length, 0);
    blockSize = 1;
    while (blockSize < std::max (maxBlockSize, 1))
        blockSize *= 2;
    // Example: maxBlockSize 300 gives blockSize 512 and fftSize 1024; maxBlockSize 100 gives
    // blockSize 128 and, being at most 128, fftSize 512.
    fftSize = blockSize > 128 ? 2 * blockSize : 4 * blockSize;
    // Each impulse segment holds fftSize - blockSize samples; a 2000-sample response with fftSize
    // 1024 and blockSize 512 gives 2000 / 512 + 1 = 4 segments.
    numSegments = impulseLength / (fftSize - blockSize) + 1;
    // Small blocks have impulse segments three blocks long, so three input spectra are kept per
    // segment and processChannel steps through them three at a time.
    numInputSegments = blockSize > 128 ? numSegments : 3 * numSegments;

    forward.prepare (fftSize, false);
    inverse.prepare (fftSize, true);
    zeros.assign ((size_t) fftSize, 0.0f);
    workRe.assign ((size_t) fftSize, 0.0f);
    workIm.assign ((size_t) fftSize, 0.0f);
    packedSpectrum.assign ((size_t) fftSize + 1, 0.0f);
    outputImag.assign ((size_t) fftSize, 0.0f);

    const size_t packedSize = (size_t) fftSize + 1;
    impulseSegments.assign ((size_t) numSegments * packedSize, 0.0f);
    std::vector<float> segment ((size_t) fftSize);
    int position = 0;
    for (int s = 0; s < numSegments; ++s)
    {
        std::fill (segment.begin(), segment.end(), 0.0f);
        // The copy below starts at index 0, so this unit sample survives only when the response is
        // empty, which passes the signal through unchanged.
        if (s == 0)
            segment[0] = 1.0f;
        const int count = std::min (fftSize - blockSize, impulseLength - position);
        std::copy (impulse + position, impulse + position + std::max (count, 0), segment.begin());
        forwardPacked (segment.data(), impulseSegments.data() + (size_t) s * packedSize);
        position += fftSize - blockSize;
    }

    for (auto& c : channelState)
    {
        c.input.assign ((size_t) fftSize, 0.0f);
        c.output.assign ((size_t) fftSize, 0.0f);
        c.tempSpectrum.assign (packedSize, 0.0f);
        c.overlap.assign ((size_t) fftSize, 0.0f);
        c.segments.assign ((size_t) numInputSegments * packedSize, 0.0f);
    }
    reset();
}

void CabinetConvolver::reset() noexcept
{
    for (auto& c : channelState)
    {
        std::fill (c.input.begin(), c.input.end(), 0.0f);
        std::fill (c.output.begin(), c.output.end(), 0.0f);
        std::fill (c.tempSpectrum.begin(), c.tempSpectrum.end(), 0.0f);
        std::fill (c.overlap.begin(), c.overlap.end(), 0.0f);
        std::fill (c.segments.begin(), c.segments.end(), 0.0f);
        c.outputImagOne = 0.0f;
        c.currentSegment = 0;
        c.inputPosition = 0;
    }
}

void CabinetConvolver::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    // Before setImpulse fftSize is 0 and the audio is left as it is.
    if (fftSize == 0 || numSamples <= 0)
        return;
    for (int ch = 0; ch < std::min (numChannels, 2); ++ch)
        processChannel (channelState[ch], channels[ch], numSamples);
}

void CabinetConvolver::forwardPacked (const float* timeData, float* packed) noexcept
{
    // The framework transforms the real signal as a complex one with zero
    // imaginary parts and keeps half of the spectrum.
    forward.perform (timeData, zeros.data(), workRe.data(), workIm.data());
    const int half = fftSize / 2;
    for (int i = 0; i < half; ++i)
        packed[i] = workRe[(size_t) i];
    packed[half] = 0.0f;
    for (int i = 1; i < half; ++i)
        packed[half + i] = -workIm[(size_t) (fftSize - i)];
    packed[fftSize] = workRe[(size_t) half];
}

void CabinetConvolver::accumulate (const float* input, const float* impulse, float* output) const noexcept
{
    // Four passes, as the framework's vector operations run them.
    const int half = fftSize / 2;
    // Packed spectra hold real parts in the first half and imaginary parts in the second, so these
    // passes add the complex product: re += aRe·bRe - aIm·bIm, im += aRe·bIm + aIm·bRe; the last
    // float is the purely real bin N/2.
    for (int i = 0; i < half; ++i)
        output[i] = output[i] + input[i] * impulse[i];
    for (int i = 0; i < half; ++i)
        output[i] = output[i] - input[half + i] * impulse[half + i];
    for (int i = 0; i < half; ++i)
        output[half + i] = output[half + i] + input[i] * impulse[half + i];
    for (int i = 0; i < half; ++i)
        output[half + i] = output[half + i] + input[half + i] * impulse[i];
    output[fftSize] += input[fftSize] * impulse[fftSize];
}

void CabinetConvolver::processChannel (Channel& c, float* io, int numSamples) noexcept
{
    const size_t packedSize = (size_t) fftSize + 1;
    const int half = fftSize / 2;
    const int indexStep = numInputSegments / numSegments;
    float* spectrum = packedSpectrum.data();
    std::vector<float>& sumRe = workRe;
    std::vector<float>& sumIm = workIm;

    for (int done = 0; done < numSamples;)
    {
        // The sum over older segments depends only on completed blocks, so it is rebuilt once when
        // a new block starts and reused by later calls that fill the same block.
        const bool inputWasEmpty = c.inputPosition == 0;
        const int count = std::min (numSamples - done, blockSize - c.inputPosition);
        std::copy (io + done, io + done + count, c.input.begin() + c.inputPosition);

        float* segment = c.segments.data() + (size_t) c.currentSegment * packedSize;
        // The partly filled block is transformed on every call, with zeros where samples are still
        // to come; this is what gives output without latency.
        forwardPacked (c.input.data(), segment);

        if (inputWasEmpty)
        {
            std::fill (c.tempSpectrum.begin(), c.tempSpectrum.end(), 0.0f);
            int index = c.currentSegment;
            for (int s = 1; s < numSegments; ++s)
            {
                // With indexStep 1 each step reaches the next older block; with indexStep 3
                // impulse segment s meets the block 3·s back, e.g. blockSize 64 with segments of
                // 192 samples.
                index += indexStep;
                if (index >= numInputSegments)
                    index -= numInputSegments;
                accumulate (c.segments.data() + (size_t) index * packedSize,
                            impulseSegments.data() + (size_t) s * packedSize, c.tempSpectrum.data());
            }
        }

        // Working on a copy keeps the cached sum intact for the next call within this block.
        std::copy (c.tempSpectrum.begin(), c.tempSpectrum.end(), spectrum);
        accumulate (segment, impulseSegments.data(), spectrum);

        // The framework's symmetric completion and inverse transform; only the
        // real outputs and the imaginary output at index 1 are ever read again.
        float* inRe = sumRe.data();
        float* inIm = sumIm.data();
        inRe[0] = spectrum[0];
        inIm[0] = 0.0f;
        for (int i = 1; i < half; ++i)
        {
            inRe[i] = spectrum[i];
            inIm[i] = spectrum[half + i];
            inRe[fftSize - i] = spectrum[i];
            inIm[fftSize - i] = -spectrum[half + i];
        }
        inRe[half] = spectrum[fftSize];
        inIm[half] = -c.outputImagOne;
        inverse.perform (inRe, inIm, c.output.data(), outputImag.data());
        // Kept per channel because outputImag is shared by both channels; reset zeroes it.
        c.outputImagOne = outputImag[1];

        float* out = c.output.data();
        // Outputs for the positions just filled: the current transform plus what earlier blocks
        // left in overlap at the same positions.
        for (int i = 0; i < count; ++i)
            io[done + i] = out[c.inputPosition + i] + c.overlap[(size_t) (c.inputPosition + i)];

        c.inputPosition += count;
        if (c.inputPosition == blockSize)
        {
            std::fill (c.input.begin(), c.input.end(), 0.0f);
            c.inputPosition = 0;
            // With fftSize 2 × blockSize this loop is empty and overlap becomes out[blockSize..];
            // with 4 × blockSize the middle part first takes in the older overlap, then everything
            // shifts down one block.
            for (int i = blockSize; i < fftSize - blockSize; ++i)
                out[i] = out[i] + c.overlap[(size_t) i];
            std::copy (out + blockSize, out + fftSize, c.overlap.begin());
            // Stepping backwards leaves older spectra at higher indices (0 wraps to
            // numInputSegments - 1), which the forward walk above relies on.
            c.currentSegment = c.currentSegment > 0 ? c.currentSegment - 1 : numInputSegments - 1;
        }
        done += count;
    }
}
