// Navigation benchmarks (raw Detour crowd against the engine layer).
