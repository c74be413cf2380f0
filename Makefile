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
TSAN_DIR := build/tsan
SOAK_RUNS ?= 100
ARGS ?=

.PHONY: setup run test bench fuzz build-fuzz build-release build-debug tsan soak clean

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

# After the unit tests: the picture tests once more on a virtual X server, the engine's
# threads under ThreadSanitizer, and a short run of each fuzz program when the fuzzing
# clang is there.
test: build-debug
	@cd $(DEBUG_DIR) && ctest --output-on-failure -j $(JOBS)
	@xvfb-run -a -s "-screen 0 1280x720x24" $(DEBUG_DIR)/tests/viewer/viewer_tests --gtest_brief=1
	@$(MAKE) --no-print-directory tsan
	@if command -v $(FUZZ_CXX) >/dev/null; then \
	  $(MAKE) --no-print-directory build-fuzz && bash scripts/fuzz $(FUZZ_DIR) $(FUZZ_TEST_SECONDS); \
	else echo "test: $(FUZZ_CXX) not found, fuzz runs skipped"; fi

build-fuzz: setup
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCABIN_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target scene_loader_fuzz controller_reader_fuzz progress_record_fuzz settings_file_fuzz script_parser_fuzz

fuzz: build-fuzz
	@bash scripts/fuzz $(FUZZ_DIR) $(FUZZ_SECONDS)

# The engine's threads (scene loader, settings writer, UI thread) under ThreadSanitizer.
tsan: setup
	@JOBS=$(JOBS) bash scripts/tsan $(TSAN_DIR)

# The guided tour SOAK_RUNS times in one optimised process (make test runs a few under the sanitizers).
soak: setup
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target soak_tests
	@CABIN_SOAK_RUNS=$(SOAK_RUNS) CABIN_SOURCE_DIR=$(CURDIR) $(RELEASE_DIR)/tests/robustness/soak/soak_tests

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
