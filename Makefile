# The two commands a user needs: `make run` and `make test`. Both install
# what is missing first (scripts/setup), then configure and build.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
SANITIZE_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

.PHONY: all setup build run test unit fuzz sanitize bench clean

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

fuzz: setup
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DJV_FUZZ=ON \
	    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzzers -j$(JOBS)
	ctest --test-dir $(FUZZ_BUILD) -L fuzz --output-on-failure -j$(JOBS)

# The GCC tree again with the address and undefined-behaviour sanitizers in
# every object, running the tests that start real programs (label
# "programs"): a fault the plain build hides ends the program that meets it.
sanitize: setup
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DJV_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) -L programs --output-on-failure -j$(JOBS)

test: unit fuzz sanitize

bench: build
	@cmake --build $(BUILD) --target benchmarks -j$(JOBS)
	@# Every benchmark the build lists, each from wherever its folder holds it;
	@# the run ends with a failure when any of them failed.
	@failed=""; while read -r b; do [ -n "$$b" ] || continue; echo "== $$b"; "$$b" || failed="$$failed $$(basename "$$b")"; \
	    done < $(BUILD)/bench/benchmarks.list; \
	    if [ -n "$$failed" ]; then echo "failed:$$failed"; exit 1; fi

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
