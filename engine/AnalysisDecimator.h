#pragma once

#include <array>
#include <cmath>

// Brings the live channel down to the 44.1/48 kHz family before the analysis
// frame: at 88.2 kHz and above a 2048-point frame would otherwise spread the
// bass bands over one or two bins. An elliptic low-pass (flat to 0.4 of the
// output rate, more than 100 dB down from its Nyquist frequency) runs at the
// input rate; every factor-th filtered sample is kept.
class AnalysisDecimator
{
public:
    // Chooses the factor (1 below 88.2 kHz) and designs the filter; clears its memory.
    void prepare (double sampleRate);

    void reset() noexcept;

    int getFactor() const noexcept { return factor; }

    // Filters one sample; true when it completes an output sample, written to `out`.
    bool push (float x, float& out) noexcept
    {
        double y = x;
        for (int s = 0; s < numSections; ++s)
        {
            auto& q = sections[(size_t) s];
            const double v = q.b0 * y + q.z1;
            q.z1 = q.b1 * y - q.a1 * v + q.z2;
            q.z2 = q.b2 * y - q.a2 * v;
            y = v;
        }
        if (++phase < factor)
            return false;
        phase = 0;
        if (! std::isfinite (y) || std::abs (y) > 1.0e30)
        {
            // A non-finite or runaway state would silence the analysis for good.
            reset();
            y = 0.0;
        }
        out = (float) y;
        return true;
    }

private:
    struct Section
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        double z1 = 0.0, z2 = 0.0;
    };

    static constexpr int maxSections = 12;
    std::array<Section, maxSections> sections {};
    int numSections = 0;
    int factor = 1;
    int phase = 0;
};
