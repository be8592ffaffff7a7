# The two commands a user needs: `make run` and `make test`. Both install
# what is missing first (scripts/setup), then configure and build.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)

.PHONY: all setup build run test unit fuzz bench clean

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

test: unit fuzz

bench: build
	@cmake --build $(BUILD) --target benchmarks -j$(JOBS)
	@# Every benchmark the build lists, each from wherever its folder holds it;
	@# the run ends with a failure when any of them failed.
	@failed=""; while read -r b; do [ -n "$$b" ] || continue; echo "== $$b"; "$$b" || failed="$$failed $$(basename "$$b")"; \
	    done < $(BUILD)/bench/benchmarks.list; \
	    if [ -n "$$failed" ]; then echo "failed:$$failed"; exit 1; fi

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
