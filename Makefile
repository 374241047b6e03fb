# The two set-up commands: `make play` builds and starts the game; `make test` builds and runs
# every test. Both install what is missing first (Debian packages, see scripts/install-deps).
JOBS ?= $(shell nproc)
ARGS ?=
# CI builds the same trees with warnings as errors.
PRESET := $(if $(filter true,$(CI)),ci-release,release)
DEBUG_PRESET := $(if $(filter true,$(CI)),ci-debug,debug)

.PHONY: play test deps build debug-test bench scale-bench city-bench tidy clean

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

clean:
	rm -rf build
