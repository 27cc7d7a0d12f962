# Set-up and everyday commands. Each first makes sure the system packages
# are there (tools/deps.sh), then configures and builds as needed.
BUILD      ?= build
SANITIZE   ?= build-sanitize
GENERATOR  := -G Ninja
# JOBS, from the environment or the command line, caps the parallel jobs of
# the builds and the tests; without it the builds take ninja's own number
# (or CMAKE_BUILD_PARALLEL_LEVEL's) and the tests one a core.
ifdef JOBS
BUILD_JOBS := -j $(JOBS)
else
JOBS       := $(shell nproc 2>/dev/null || echo 2)
endif

.PHONY: all deps program build run test build-sanitize test-sanitize bench screenshot clean

all: build

deps:
	@tools/deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The program alone, with its template database, help pages and layer checks.
program: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) $(BUILD_JOBS) --target Tarmigo

# Everything, the tests included.
build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) $(BUILD_JOBS)

run: program
	$(BUILD)/Tarmigo

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(SANITIZE)/build.ninja: | deps
	cmake -S . -B $(SANITIZE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTARMIGO_SANITIZE=ON

build-sanitize: deps $(SANITIZE)/build.ninja
	cmake --build $(SANITIZE) $(BUILD_JOBS)

test-sanitize: build-sanitize
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

# Every benchmark built, then run one after another; the summary at the end
# names the lines past their goal, and any makes it fail.
bench: build
	cmake --build $(BUILD) $(BUILD_JOBS) --target bench

# A look at the running program without a display: tools/screenshot.sh
# starts it under a virtual X server and saves the screen as a PNG.
screenshot: program
	tools/deps.sh screenshot
	tools/screenshot.sh $(BUILD)/Tarmigo $(BUILD)/screenshot.png

clean:
	rm -rf $(BUILD) $(SANITIZE)
