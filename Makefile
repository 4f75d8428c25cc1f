# Two entry points: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_DIR ?= $(HOME)/.cache/wuxia-ccache
# Paths relative to the checkout, so a fresh clone (CI builds one every time) hits the cache.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
# Precompiled headers: without this ccache refuses to cache the sources that use them.
export CCACHE_SLOPPINESS ?= pch_defines,time_macros

.PHONY: deps debug release play test bench clean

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

clean:
	rm -rf build
