# The two set-up commands: `make play` builds and starts the game; `make test` builds and runs
# every test. Both install what is missing first (Debian packages, see scripts/install-deps).
JOBS ?= $(shell nproc)
ARGS ?=
# CI builds the same trees with warnings as errors.
PRESET := $(if $(filter true,$(CI)),ci-release,release)
DEBUG_PRESET := $(if $(filter true,$(CI)),ci-debug,debug)

.PHONY: play test deps build debug-test bench scale-bench city-bench tidy fuzz soak bot clean

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	./build/release/vigilcity $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

debug-test: deps
	cmake --preset $(DEBUG_PRESET) >/dev/null
	cmake --build --preset $(DEBUG_PRESET) -j $(JOBS)
	ctest --preset $(DEBUG_PRESET) -j $(JOBS)

# Benchmarks; BENCH_ARGS goes to each (e.g. BENCH_ARGS=--benchmark_repetitions=5). Compare
# ratios from one run on one pinned core: taskset -c 1 make bench.
BENCH_ARGS ?=
bench: build
	./build/release/bench/engine_bench $(BENCH_ARGS)
	./build/release/bench/scale_bench $(BENCH_ARGS)
	./build/release/bench/legwalk_bench $(BENCH_ARGS)
	./build/release/bench/render_bench $(BENCH_ARGS)

scale-bench: build
	./build/release/bench/scale_bench $(BENCH_ARGS)

city-bench: build
	./build/release/bench/city_bench $(BENCH_ARGS)

# clang-tidy over src/ with the repository's .clang-tidy; any warning fails.
tidy: build
	run-clang-tidy -p build/release -j $(JOBS) -quiet "$(CURDIR)/src/"

# libFuzzer targets (fuzz/) built with clang in build/fuzz, each run FUZZ_SECONDS (default 60),
# FUZZ_PARALLEL (default 2) at a time; see scripts/run-fuzz.
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 2
fuzz: deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
		-DCMAKE_CXX_COMPILER=clang++-14 -DVC_BUILD_FUZZ=ON >/dev/null
	cmake --build build/fuzz --target fuzz_targets -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) bash scripts/run-fuzz build/fuzz

# The city played headless for SOAK_MINUTES (default 10) under the sanitizer build, the
# play-through bot's rounds among them, sampling memory and the population pools; see scripts/soak.
SOAK_MINUTES ?= 10
soak: deps
	cmake --preset $(DEBUG_PRESET) >/dev/null
	cmake --build --preset $(DEBUG_PRESET) -j $(JOBS) --target vigilcity
	SOAK_MINUTES=$(SOAK_MINUTES) bash scripts/soak build/debug/vigilcity

# The play-through bot on a fresh data folder, with a frame budget for the whole story
# (BOT_FRAMES, default 120000: about 33 minutes of game time); fails when the bot is stuck.
BOT_FRAMES ?= 120000
bot: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target vigilcity
	@dir=$$(mktemp -d) && trap 'rm -rf "$$dir"' EXIT && \
		build/release/vigilcity --headless --play bot --frames $(BOT_FRAMES) --data-dir "$$dir"

clean:
	rm -rf build
