# Set-up, build, run and test in one place: `make run` starts the designer, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
RUNS ?= 10

.PHONY: all deps configure build programs run test test-repeat test-fresh bench sanitize sanitize-build fuzz clean format

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# What running needs: the two programs, the engine and the pictures, no tests.
programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target stencil typeshow

run: programs
	$(BUILD)/bin/stencil

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The whole suite RUNS times in a row on the idle machine, then RUNS times with every core busy, then
# the sanitized suite SANITIZE_RUNS times with every core busy.
SANITIZE_RUNS ?= 3
test-repeat: build sanitize-build
	@bash tests/support/repeat.sh $(BUILD) $(RUNS) $(JOBS) $(SANITIZE_BUILD) $(SANITIZE_RUNS)

# make test on a bare Debian 12 made with debootstrap: as root, then as an ordinary user.
test-fresh:
	@bash scripts/install-deps.sh fresh
	@bash tests/fresh/run.sh

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@bash bench/run-all.sh $(BUILD)

# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer in its own
# folder; the first finding ends its test, and any report fails the run (tests/sanitizer/run.sh).
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
# -O1 and line tables only, as the sanitizers' makers advise: reports keep their files and lines, and
# the build takes about half the time of -O2 with full debug information.
SANITIZE_OPT := -O1 -g1 -DNDEBUG

sanitize: sanitize-build
	@bash tests/sanitizer/run.sh $(SANITIZE_BUILD) $(JOBS)

sanitize-build: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_C_COMPILER=gcc-12 -DCMAKE_CXX_COMPILER=g++-12 \
		-DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
		-DCMAKE_C_FLAGS_RELWITHDEBINFO="$(SANITIZE_OPT)" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(SANITIZE_OPT)" \
		-DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE_FLAGS)" \
		-DCMAKE_MODULE_LINKER_FLAGS="$(SANITIZE_FLAGS)" -DKERFLINE_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

# The stencil-file reader's fuzz target, built with clang, the whole code instrumented, and run for
# FUZZ_SECONDS; the inputs it finds go to a corpus in its build folder, beside the repository's seeds.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

fuzz:
	@bash scripts/install-deps.sh fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
		-DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
		-DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" -DKERFLINE_BUILD_BENCH=OFF >/dev/null
	@env ASAN_OPTIONS=detect_leaks=0 cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_stencil_reader
	@mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/findings
	$(FUZZ_BUILD)/tests-bin/fuzz_stencil_reader -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
		-artifact_prefix=$(FUZZ_BUILD)/findings/ $(FUZZ_BUILD)/corpus tests/stencilfile/corpus

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
