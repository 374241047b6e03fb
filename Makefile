# The two set-up commands: `make play` builds and starts the game; `make test` builds and runs
# every test. Both install what is missing first (Debian packages, see scripts/install-deps).
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test deps build debug-test bench clean

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

play: build
	./build/release/vigilcity $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

debug-test: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

bench: build
	./build/release/bench/engine_bench

clean:
	rm -rf build
