#pragma once

// Per-block record of the processed path.
struct EngineSettings
{
};
