// Physics benchmarks (raw Bullet against the engine layer).
