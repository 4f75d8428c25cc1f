# Two entry points: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_DIR ?= $(HOME)/.cache/wuxia-ccache
# Paths relative to the checkout, so a fresh clone (CI builds one every time) hits the cache.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
# Precompiled headers: without this ccache refuses to cache the sources that use them.
export CCACHE_SLOPPINESS ?= pch_defines,time_macros

.PHONY: deps debug release play test bench reliability clean

deps:
	@scripts/install-deps

debug: deps
	@cmake --preset debug $(LAUNCHER) >/dev/null
	@cmake --build --preset debug -j $(JOBS)

release: deps
	@cmake --preset release $(LAUNCHER) >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: release
	build/release/src/app/wuxia-idle $(ARGS)

test: debug release
	cd build/debug && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b $(BENCH_ARGS); done
	@echo "== bench/window_cpu.sh"; bench/window_cpu.sh build/release/src/app/wuxia-idle

# The long reliability batches on the debug build (AddressSanitizer and UBSan): churn kills,
# kills of the real game, the save fuzzer over 100 000 files with every truncation, and the web
# answers; then the spread of one SaveData from the optimised benchmark. Prints the figures;
# the whole log is build/reliability.log. Sizes and seed: RELIABILITY_ENV.
RELIABILITY_ENV ?= WUXIA_CHURN_KILLS=1200 WUXIA_GAME_KILLS=60 WUXIA_FUZZ_FILES=100000 \
                   WUXIA_FUZZ_EVERY_TRUNCATION=1 WUXIA_WEB_MUTATIONS=2000
reliability: debug
	@echo "== long reliability batches (build/reliability.log)"
	@env $(RELIABILITY_ENV) build/debug/tests/test_reliability $(RELIABILITY_ARGS) >build/reliability.log 2>&1; \
	  rc=$$?; grep -E '^figures|FAILED|kept the data|input kept' build/reliability.log; \
	  [ $$rc -eq 0 ] || { echo "reliability batches failed (exit code $$rc)"; exit $$rc; }
	@cmake --preset release $(LAUNCHER) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target bench_save >/dev/null
	@build/release/bench/bench_save --benchmark_filter=Percentiles

clean:
	rm -rf build
