#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Every parameter's plain-value atomic, looked up once: the lookup by ID is a
// string-keyed map search and must stay off the audio thread's hot path.
struct ParameterPointers
{
    explicit ParameterPointers (juce::AudioProcessorValueTreeState& apvts);

    std::atomic<float>* mode;
    std::atomic<float>* character;
    std::atomic<float>* grit;
    std::atomic<float>* soul;
    std::atomic<float>* chaos;
    std::atomic<float>* power;
    std::atomic<float>* cutoff;
    std::atomic<float>* output;
    std::atomic<float>* input;
    std::atomic<float>* submix;
    std::atomic<float>* attackkeep;
    std::atomic<float>* gate;
    std::atomic<float>* tracking;
    std::atomic<float>* octave;
    std::atomic<float>* eq[5];
    std::atomic<float>* engine;
    std::atomic<float>* texture;
    std::atomic<float>* weight;
    std::atomic<float>* motion;
    std::atomic<float>* space;
    std::atomic<float>* blend;
    std::atomic<float>* dnaType;
    // Module switches and mixes in chain order: octaver, drive, filter, chorus,
    // synth layer, space, cabinet.
    std::atomic<float>* moduleOn[7];
    std::atomic<float>* moduleMix[7];
    std::atomic<float>* cabType;

    // A choice is read as its index, truncated toward zero.
    static int index (const std::atomic<float>* p) noexcept { return (int) p->load(); }
};
