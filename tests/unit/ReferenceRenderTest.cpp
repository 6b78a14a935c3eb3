#include <gtest/gtest.h>

#include "support/ReferenceRender.h"

// The engine's output must not move when its code is only made faster: every
// scenario of the reference set (each engine in each mode, several DNA types,
// characters and cabinets, every module on, MIDI chords and bends, automation,
// odd rates and block lengths) is rendered again and compared with the digest
// of a known-good build kept in tests/reference.
namespace
{
// Relative tolerance, and the magnitude below which it applies as an absolute one
// (near a zero crossing a relative measure means nothing): 1e-5 of 0.02 full scale
// for audio, 1e-5 of one unit (dB, Hz, normalised value) for the analysis values.
constexpr double relativeTolerance = 1.0e-5;
constexpr double audioFloor = 0.02;
constexpr double analysisFloor = 1.0;

const std::vector<testsupport::ReferenceRecord>& referenceRecords()
{
    static const auto records = []
    {
        std::vector<testsupport::ReferenceRecord> list;
        juce::FileInputStream in (juce::File (KESTRAMON_REFERENCE_DIR).getChildFile ("render-reference.bin"));
        if (! in.openedOk() || ! testsupport::readReference (in, list))
            list.clear();
        return list;
    }();
    return records;
}

struct Deviation
{
    double worst = 0.0;   // in units of the allowed deviation
    size_t index = 0;
    float got = 0.0f, expected = 0.0f;
};

Deviation compare (const std::vector<float>& got, const std::vector<float>& expected, double floor)
{
    Deviation d;
    for (size_t i = 0; i < std::min (got.size(), expected.size()); ++i)
    {
        const double allowed = relativeTolerance * std::max ((double) std::abs (expected[i]), floor);
        const double ratio = std::isfinite (got[i]) ? std::abs ((double) got[i] - (double) expected[i]) / allowed
                                                    : std::numeric_limits<double>::infinity();
        if (ratio > d.worst)
            d = { ratio, i, got[i], expected[i] };
    }
    return d;
}

class ReferenceRender : public ::testing::TestWithParam<int> {};

TEST_P (ReferenceRender, ReproducesTheKnownGoodOutput)
{
    const int index = GetParam();
    const auto scenario = testsupport::referenceScenarios()[(size_t) index];
    const auto& records = referenceRecords();
    ASSERT_LT ((size_t) index, records.size()) << "tests/reference/render-reference.bin is missing or unreadable";
    const auto& reference = records[(size_t) index];
    ASSERT_EQ (reference.name, scenario.name) << "the reference set and the scenario list disagree";

    const auto digest = testsupport::renderReference (scenario, index);
    const struct
    {
        const char* what;
        const std::vector<float>& got;
        const std::vector<float>& expected;
        double floor;
    } lists[] = { { "segment RMS", digest.segmentRms, reference.digest.segmentRms, audioFloor },
                  { "sample", digest.samples, reference.digest.samples, audioFloor },
                  { "analysis value", digest.analysis, reference.digest.analysis, analysisFloor } };

    for (const auto& list : lists)
    {
        ASSERT_EQ (list.got.size(), list.expected.size()) << list.what;
        const auto d = compare (list.got, list.expected, list.floor);
        EXPECT_LE (d.worst, 1.0) << scenario.name << ": " << list.what << " " << d.index << " is " << d.got
                                 << ", reference " << d.expected << " (" << d.worst << " x the tolerance)";
    }
}

std::string scenarioName (const ::testing::TestParamInfo<int>& info)
{
    const auto scenarios = testsupport::referenceScenarios();
    std::string name;
    for (char c : scenarios[(size_t) info.param].name)
        name += std::isalnum ((unsigned char) c) ? c : '_';
    return std::to_string (info.param) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P (EveryScenario, ReferenceRender,
                          ::testing::Range (0, (int) testsupport::referenceScenarios().size()), scenarioName);
} // namespace
