/*
 * prepare picks an integer decimation factor from the sample rate and, when it exceeds 1, copies
 * an elliptic low-pass design into at most twelve fixed sections that push then runs sample by
 * sample; reset clears their memory and the output phase.
 */
#include "engine/AnalysisDecimator.h"

#include <cmath>

#include <juce_dsp/juce_dsp.h>

namespace
{
constexpr double familyBaseRate = 44100.0;
constexpr int largestFactor = 64;
constexpr double passbandFraction = 0.4;  // of the output rate
constexpr double stopbandFraction = 0.5;
constexpr double passbandRippleDb = -0.1;
constexpr double stopbandDb = -100.0;
} // namespace

void AnalysisDecimator::prepare (double sampleRate)
{
    const double rate = sampleRate > 1.0 && std::isfinite (sampleRate) ? sampleRate : 1.0;
    // Whole multiples of 44.1 kHz: 96 kHz gives floor(2.18) = 2, 192 kHz gives 4, 48 kHz gives 1;
    // the tiny offset keeps an exact 88.2 kHz at 2 despite rounding.
    factor = (int) juce::jlimit (1.0, (double) largestFactor, std::floor (rate / familyBaseRate + 1.0e-9));
    numSections = 0;
    phase = 0;
    if (factor > 1)
    {
        const double outputRate = rate / factor;
        const double centre = 0.5 * (passbandFraction + stopbandFraction) * outputRate;
        // At 96 kHz with factor 2 the output rate is 48 kHz, so the transition is centred on 21.6
        // kHz and its width is 4.8 kHz / 96 kHz = 0.05 of the input rate.
        const double width = (stopbandFraction - passbandFraction) * outputRate / rate;
        const auto designed = juce::dsp::FilterDesign<double>::designIIRLowpassHighOrderEllipticMethod (
            centre, rate, width, passbandRippleDb, stopbandDb);
        for (auto* c : designed)
        {
            if (numSections >= maxSections)
                break;
            const auto* k = c->getRawCoefficients();
            Section s;
            // Five or more coefficients make a second-order section (b0 b1 b2 a1 a2); otherwise a
            // first-order one, whose b2 and a2 keep their zero defaults.
            if (c->coefficients.size() >= 5)
            {
                s.b0 = k[0]; s.b1 = k[1]; s.b2 = k[2]; s.a1 = k[3]; s.a2 = k[4];
            }
            else
            {
                s.b0 = k[0]; s.b1 = k[1]; s.a1 = k[2];
            }
            sections[(size_t) numSections++] = s;
        }
    }
    reset();
}

void AnalysisDecimator::reset() noexcept
{
    for (auto& s : sections)
        s.z1 = s.z2 = 0.0;
    phase = 0;
}
