# Set-up, build, run and test in one place: `make run` starts the designer, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
RUNS ?= 10

.PHONY: all deps configure build programs run test test-repeat bench clean format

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

# The whole suite RUNS times in a row on the idle machine, then RUNS times with half the cores busy.
test-repeat: build
	@bash tests/support/repeat.sh $(BUILD) $(RUNS) $(JOBS)

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@bash bench/run-all.sh $(BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
