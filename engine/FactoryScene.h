#pragma once

#include <juce_core/juce_core.h>

// The ten preset slots and the factory starting point of each.
inline constexpr int numSceneSlots = 10;

// Every entry point that takes a slot number clamps it to 0..9.
inline int clampSceneSlot (int slot) noexcept { return juce::jlimit (0, numSceneSlots - 1, slot); }

inline constexpr const char* factorySceneNames[numSceneSlots] = {
    "STUDIO SESSION", "LIVE ARENA", "VINTAGE 74", "MODERN METAL", "DREAM AMBIENT",
    "PROGRESSIVE", "CYBER BASS", "FRETLESS EMOTION", "FINGER SOUL", "SLAP MASTER"
};

// engine, mode and dnaType are choice indices; the six floats are the macro knobs.
struct FactoryScene
{
    int engine;
    int mode;
    int dnaType;
    float texture;
    float weight;
    float motion;
    float chaos;
    float space;
    float blend;
};

inline constexpr FactoryScene factoryScenes[numSceneSlots] = {
    { 1, 0, 8, 0.34f, 0.54f, 0.12f, 0.08f, 0.08f, 0.84f }, // STUDIO SESSION
    { 3, 2, 3, 0.58f, 0.78f, 0.24f, 0.14f, 0.10f, 0.88f }, // LIVE ARENA
    { 0, 0, 1, 0.64f, 0.62f, 0.18f, 0.07f, 0.18f, 0.82f }, // VINTAGE 74
    { 3, 2, 3, 0.76f, 0.84f, 0.18f, 0.24f, 0.08f, 0.92f }, // MODERN METAL
    { 4, 2, 7, 0.42f, 0.46f, 0.74f, 0.16f, 0.86f, 0.72f }, // DREAM AMBIENT
    { 1, 2, 8, 0.52f, 0.62f, 0.58f, 0.22f, 0.38f, 0.82f }, // PROGRESSIVE
    { 3, 2, 5, 0.68f, 0.80f, 0.62f, 0.38f, 0.54f, 0.88f }, // CYBER BASS
    { 4, 0, 9, 0.24f, 0.48f, 0.44f, 0.05f, 0.48f, 0.72f }, // FRETLESS EMOTION
    { 0, 0, 9, 0.38f, 0.58f, 0.14f, 0.04f, 0.12f, 0.78f }, // FINGER SOUL
    { 1, 0, 4, 0.44f, 0.68f, 0.32f, 0.08f, 0.08f, 0.90f }  // SLAP MASTER
};
