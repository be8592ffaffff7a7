# The two commands a user needs: `make run` and `make test`. Both install
# what is missing first (scripts/setup), then configure and build.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
SANITIZE_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

.PHONY: all setup build run test unit fuzz fuzz-tree sanitize sanitize-tree bench clean

all: build

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@scripts/run-lobby $(BUILD)/hall

unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The fuzz and sanitizer trees each build apart from their runs, so that
# `make test` can build them while the GCC tree's tests run.
fuzz-tree: setup
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DJV_FUZZ=ON \
	    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzzers -j$(JOBS)

fuzz: fuzz-tree
	ctest --test-dir $(FUZZ_BUILD) -L fuzz --output-on-failure -j$(JOBS)

# The GCC tree again with the address and undefined-behaviour sanitizers in
# every object, running the tests that start real programs (label
# "programs"): a fault the plain build hides ends the program that meets it.
# The tree builds those tests only.
sanitize-tree: setup
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DJV_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS)

sanitize: sanitize-tree
	ctest --test-dir $(SANITIZE_BUILD) -L programs --output-on-failure -j$(JOBS)

# The GCC tree's tests wait mostly on their X servers, programs and sockets:
# while they run, the fuzz and sanitizer trees build at the lowest priority
# on the CPU time the tests leave, their output kept in a log that is shown
# when that build fails. Then the fuzz targets and the sanitizer tree's
# tests run.
TREES_LOG = $(BUILD)/fuzz-and-sanitizer-trees.log
test: build
	@( nice -n 19 $(MAKE) --no-print-directory fuzz-tree sanitize-tree >$(TREES_LOG) 2>&1 \
	    || { cat $(TREES_LOG); echo "building the fuzz and sanitizer trees failed"; exit 1; } ) & trees=$$!; \
	  ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS); unit=$$?; wait $$trees; built=$$?; \
	  [ $$unit -eq 0 ] && [ $$built -eq 0 ]
	@$(MAKE) --no-print-directory fuzz sanitize

bench: build
	@cmake --build $(BUILD) --target benchmarks -j$(JOBS)
	@# Every benchmark the build lists, each from wherever its folder holds it;
	@# the run ends with a failure when any of them failed.
	@failed=""; while read -r b; do [ -n "$$b" ] || continue; echo "== $$b"; "$$b" || failed="$$failed $$(basename "$$b")"; \
	    done < $(BUILD)/bench/benchmarks.list; \
	    if [ -n "$$failed" ]; then echo "failed:$$failed"; exit 1; fi

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
