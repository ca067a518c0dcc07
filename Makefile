# The two set-up commands: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# `make install PREFIX=...` (DESTDIR is honoured too).
PREFIX ?= /usr/local

# The sanitizer and fuzzer build (docs/testing.md).
SAN_BUILD ?= build-sanitize
SECONDS ?= 60
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

.PHONY: all deps build play test bench check install clean sanitize fuzz san-build

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DNUKO_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	$(BUILD)/nuko $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

check: test

# The game and its data under PREFIX: bin/nuko, share/nuko, the desktop file, icon, metadata
# and man page. A packager's own build: cmake -DNUKO_BUILD_TESTS=OFF (no -Werror either).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Every benchmark, then the figures they hold to targets, gathered, and whether each was met
# (bench/targets.h, scripts/bench-summary). The soak plays SOAK_HOURS game hours of each of its
# parts (its own default, 10, takes about five minutes more).
SOAK_HOURS ?= 2
bench: build
	@rm -f $(BUILD)/bench.log; for b in $(BUILD)/bench_*; do echo "== $$b"; \
		case $$b in *soak_bench) args="--hours $(SOAK_HOURS)";; *) args="";; esac; \
		{ $$b $$args; echo "bench-status: $$b $$?"; } 2>&1 | tee -a $(BUILD)/bench.log; done; \
	scripts/bench-summary $(BUILD)/bench.log

san-build:
	@scripts/install-deps sanitize
	@CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" -DNUKO_SANITIZE=ON -DNUKO_FUZZ=ON >/dev/null
	@$(SAN_ENV) cmake --build $(SAN_BUILD) -j$(JOBS)

# The whole suite, then every scene file played headless, under ASan, UBSan and LSan.
sanitize: san-build
	cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j$(JOBS)
	@$(SAN_ENV) scripts/play-scenes $(SAN_BUILD)/nuko

# Each fuzz target for SECONDS seconds, from its seeds and the game's own content.
fuzz: san-build
	@$(SAN_ENV) scripts/fuzz $(SAN_BUILD) $(SECONDS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
