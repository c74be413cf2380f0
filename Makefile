# The two commands of a newcomer: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
DEBUG_DIR := build/debug
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
# The fuzz programs need a clang that takes C++20 aggregate initialisation with parentheses.
FUZZ_CXX ?= clang++-16
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 10
ARGS ?=

.PHONY: setup run test bench fuzz build-fuzz build-release build-debug clean

setup:
	@bash scripts/setup

build-release: setup
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target cabin-tour

build-debug: setup
	@cmake -S . -B $(DEBUG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCABIN_SANITIZE=ON >/dev/null
	@cmake --build $(DEBUG_DIR) -j $(JOBS)

run: build-release
	@$(RELEASE_DIR)/app/cabin-tour $(ARGS)

# After the unit tests, each fuzz program gets a short run when the fuzzing clang is there.
test: build-debug
	@cd $(DEBUG_DIR) && ctest --output-on-failure -j $(JOBS)
	@if command -v $(FUZZ_CXX) >/dev/null; then \
	  $(MAKE) --no-print-directory build-fuzz && bash scripts/fuzz $(FUZZ_DIR) $(FUZZ_TEST_SECONDS); \
	else echo "test: $(FUZZ_CXX) not found, fuzz runs skipped"; fi

build-fuzz: setup
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCABIN_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target scene_loader_fuzz controller_reader_fuzz progress_record_fuzz settings_file_fuzz

fuzz: build-fuzz
	@bash scripts/fuzz $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: setup
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCABIN_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@rm -rf $(BENCH_DIR)/results && mkdir -p $(BENCH_DIR)/results
	@for b in $(BENCH_DIR)/bench/*_bench; do echo "== $$(basename $$b)"; \
	  $$b --benchmark_counters_tabular=true --benchmark_out=$(BENCH_DIR)/results/$$(basename $$b).json \
	    --benchmark_out_format=json || exit 1; done
	@python3 scripts/bench-table $(BENCH_DIR)/results

clean:
	rm -rf build
