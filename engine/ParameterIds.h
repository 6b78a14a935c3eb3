#pragma once

// The 41 parameters in their fixed order: the host's order and the order in
// which snapshots store them.
inline constexpr int numParameters = 41;

inline constexpr const char* snapshotParameterIds[numParameters] = {
    "mode", "character", "grit", "soul", "chaos", "power", "cutoff", "output", "input",
    "submix", "attackkeep", "gate", "tracking", "octave",
    "eqsub", "eqbody", "eqlowmid", "eqpresence", "eqair",
    "engine", "texture", "weight", "motion", "space", "blend", "dnaType",
    "octaverOn", "driveOn", "filterOn", "chorusOn", "synthLayerOn", "spaceOn", "cabOn",
    "octaverMix", "driveMix", "filterMix", "chorusMix", "synthLayerMix", "spaceMix", "cabMix",
    "cabType"
};
