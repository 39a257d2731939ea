# The two everyday commands: `make run` (build and play) and `make test` (build and run every test).
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
ARGS       ?=

.PHONY: setup configure build run test test-sanitize bench fuzz fuzz-run clean web web-serve web-test

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

# Everything: the game, the course tool, the tests and the benchmarks.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game in a window, from its home screen; ARGS passes options (e.g. ARGS="--chapter 0 --level 4").
# Only the game is built, not the tests and benchmarks.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target flickmoor
	$(BUILD)/flickmoor $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Shared libraries here: each instrumented test program would otherwise carry its own
# ~200 MB copy of the engine and the game.
test-sanitize: setup
	@cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DFLICKMOOR_SANITIZE=ON -DFLICKMOOR_BENCH=OFF -DBUILD_SHARED_LIBS=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# libFuzzer targets with clang 14 in build-fuzz/, corpora seeded from assets/ (scripts/fuzz.sh);
# `make fuzz-run FUZZ_SECONDS=600` runs each of them that long.
FUZZ_SECONDS ?= 60
fuzz:
	@FLICKMOOR_FUZZ_SETUP=1 ./scripts/setup.sh
	@JOBS=$(JOBS) ./scripts/fuzz.sh build

fuzz-run: fuzz
	@./scripts/fuzz.sh run $(FUZZ_SECONDS)

# The browser build: static files in $(BUILD_WEB) (index.html, flickmoor.js, .wasm, .data).
# The libraries come from Debian's sources, built once into a cache outside the checkout.
BUILD_WEB ?= build-web
WEB_PORT  ?= 8080
web:
	@./scripts/web-setup.sh
	@prefix=$$(JOBS=$(JOBS) ./scripts/web-deps.sh) && \
	  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(BUILD_WEB) -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_FIND_ROOT_PATH=$$prefix -DFLICKMOOR_BENCH=OFF $(CMAKE_ARGS) >/dev/null && \
	  NODE_PATH=/usr/share/nodejs cmake --build $(BUILD_WEB) -j $(JOBS) --target flickmoor

# Serves the page on every interface, so a phone on the same network can open it.
web-serve: web
	@echo "Open http://$$(hostname -I 2>/dev/null | cut -d' ' -f1):$(WEB_PORT)/ on a phone on this network"
	cd $(BUILD_WEB) && python3 -m http.server $(WEB_PORT)

# The game played by touch in headless chromium, as a phone.
web-test: web
	cd tests/web && npm ci --no-audit --no-fund --silent && node play_test.mjs ../../$(BUILD_WEB)

clean:
	rm -rf $(BUILD) $(BUILD_SAN) build-fuzz $(BUILD_WEB)
