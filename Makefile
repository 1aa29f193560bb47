# The two commands a user needs: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test lint build build-test configure-test deps deps-test deps-lint package assets contact-sheet demo \
	screenshots bench bench-window soak fuzz clean web web-run web-test web-budgets deps-web deps-web-test \
	windows windows-installer windows-test windows-bench deps-windows deps-windows-test

run: deps build
	./build/tindlebrook

deps:
	@tools/install-deps

deps-test:
	@tools/install-deps --test

deps-lint:
	@tools/install-deps --lint

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTB_TESTS=OFF -DTB_WINDOW=ON
	cmake --build build -j $(JOBS)

configure-test:
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTB_SANITIZE=ON -DTB_WINDOW=ON

build-test: configure-test
	cmake --build build-test -j $(JOBS)

test: deps-test build-test
	cd build-test && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Format check over every C++ file of the tree, then clang-tidy over every file
# of the test build's compilation database (headers through .clang-tidy's filter).
lint: deps-test deps-lint configure-test
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
	run-clang-tidy -quiet -j $(JOBS) -p build-test

# A Debian package of the release build, in build-package/.
package: deps
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DTB_TESTS=OFF -DTB_WINDOW=ON -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build build-package -j $(JOBS)
	cd build-package && cpack -G DEB
	@ls build-package/tindlebrook_*.deb

# A million random input events through the sanitizer build (see tools/monkey).
SOAK_EVENTS ?= 1000000
soak: deps-test build-test
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
		SDL_AUDIODRIVER=dummy python3 tools/monkey --bin build-test/tindlebrook --events $(SOAK_EVENTS) \
		--jobs $(JOBS) --out build-test/monkey

# The two fuzz targets, FUZZ_SECONDS each: the parsers, then a settings file
# and a script played on the headless game. New inputs go to build-fuzz/corpus*.
FUZZ_SECONDS ?= 300
fuzz:
	@tools/install-deps --fuzz
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
		-DTB_TESTS=OFF -DTB_WINDOW=OFF -DTB_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target parser_fuzz play_fuzz
	mkdir -p build-fuzz/corpus build-fuzz/corpus-play
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ./build-fuzz/tests/fuzz/parser_fuzz \
		-max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 build-fuzz/corpus tests/fuzz/corpus
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ./build-fuzz/tests/fuzz/play_fuzz \
		-max_total_time=$(FUZZ_SECONDS) -max_len=2048 -timeout=30 -print_final_stats=1 \
		build-fuzz/corpus-play tests/fuzz/corpus-play

demo: deps build
	./build/tindlebrook --headless --seed 7 --script docs/demo.script

screenshots: deps build
	cmake --build build --target tindlebrook_screenshots -j $(JOBS)
	./build/tools/screenshots/tindlebrook_screenshots docs/screenshots

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTB_BENCH=ON -DTB_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/tindlebrook_bench

# The game in a real window (its own Xvfb) next to a bare SDL program; ROUNDS=N for fewer rounds.
bench-window:
	@tools/install-deps --bench-window
	cmake -S . -B build-bench-window -DCMAKE_BUILD_TYPE=Release -DTB_TESTS=OFF -DTB_WINDOW=ON -DTB_WINDOW_BENCH=ON
	cmake --build build-bench-window -j $(JOBS)
	bench/window-bench --build build-bench-window $(if $(ROUNDS),--rounds $(ROUNDS)) $(if $(CASE),--case $(CASE))

# The game in a web browser: the same code as WebAssembly, in build-web/site.
# The libraries for the web are built once into a cache outside the tree.
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8642

deps-web:
	@tools/install-deps --web

deps-web-test:
	@tools/install-deps --web-test

web: deps-web
	@prefix="$$(JOBS=$(JOBS) tools/build-web-libs)" && \
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web/cmake -DCMAKE_BUILD_TYPE=Release \
		"-DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node);--no-experimental-fetch" \
		-DTB_WEB_PREFIX="$$prefix" -DTB_WEB_SITE="$(CURDIR)/build-web/site" -DTB_WEB_BARE="$(CURDIR)/build-web/bare" >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build-web/cmake -j $(JOBS)

web-run: web
	tools/web-serve --host $(WEB_HOST) --port $(WEB_PORT) build-web/site

web-test: deps-web-test web
	cd tests/web && npm ci --no-audit --no-fund --silent
	cd tests/web && node --test --test-concurrency=1

web-budgets: deps-web-test web
	cd tests/web && npm ci --no-audit --no-fund --silent
	node tests/web/budgets.mjs

# The game for Windows, cross-built with MinGW-w64: a zip of the program
# (static, no DLLs), its assets and licences in build-windows/, and an
# installer. The libraries for Windows are built once into a cache outside
# the tree.
WINDOWS_VERSION = $(shell grep -m1 -oE 'VERSION [0-9]+\.[0-9]+\.[0-9]+' CMakeLists.txt | cut -d' ' -f2)
WINDOWS_NAME = Tindlebrook-$(WINDOWS_VERSION)-windows-x64

deps-windows:
	@tools/install-deps --windows

deps-windows-test:
	@tools/install-deps --windows-test

windows: deps-windows
	@prefix="$$(JOBS=$(JOBS) tools/build-windows-libs)" && \
	cmake -S . -B build-windows/cmake -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DTB_WINDOWS_PREFIX="$$prefix" >/dev/null
	cmake --build build-windows/cmake -j $(JOBS)
	rm -rf build-windows/$(WINDOWS_NAME) build-windows/$(WINDOWS_NAME).zip
	cmake --install build-windows/cmake --prefix build-windows/$(WINDOWS_NAME) >/dev/null
	x86_64-w64-mingw32-strip build-windows/$(WINDOWS_NAME)/tindlebrook.exe
	cd build-windows && zip -q -r -9 -X $(WINDOWS_NAME).zip $(WINDOWS_NAME)
	@ls -l build-windows/$(WINDOWS_NAME).zip

# A per-user installer (no administrator rights) made with NSIS.
windows-installer: windows
	windows/make-installer build-windows/$(WINDOWS_NAME) $(WINDOWS_VERSION) \
		build-windows/Tindlebrook-$(WINDOWS_VERSION)-setup.exe
	@ls -l build-windows/Tindlebrook-$(WINDOWS_VERSION)-setup.exe

# The Windows build under Wine against the Linux build: traces, warnings,
# shots, the window under Xvfb, and the installer in and out again.
windows-test: deps-windows-test build windows-installer
	cmake --build build-windows/cmake -j $(JOBS) --target windows_files_test windows_record_test
	SDL_AUDIODRIVER=dummy tools/windows-test --linux build/tindlebrook --folder build-windows/$(WINDOWS_NAME) \
		--installer build-windows/Tindlebrook-$(WINDOWS_VERSION)-setup.exe \
		--mp3-check build-windows/cmake/windows/tindlebrook_mp3_check.exe \
		--files-test build-windows/cmake/windows/windows_files_test.exe \
		--record-test build-windows/cmake/windows/windows_record_test.exe

# The start to the main menu and the still screen's CPU, the Linux window
# against the Windows window under Wine, with the bare SDL program built for
# each beside them; ROUNDS=N for another number of rounds.
windows-bench: deps-windows-test build windows
	@prefix="$$(JOBS=$(JOBS) tools/build-windows-libs)" && \
	cmake -S . -B build-windows/bench -DCMAKE_BUILD_TYPE=Release -DTB_WINDOW_BENCH=ON \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DTB_WINDOWS_PREFIX="$$prefix" >/dev/null
	cmake --build build-windows/bench -j $(JOBS) --target tindlebrook_bare_frame tindlebrook_first_frame
	cmake -S . -B build-bench-window -DCMAKE_BUILD_TYPE=Release -DTB_TESTS=OFF -DTB_WINDOW=ON -DTB_WINDOW_BENCH=ON >/dev/null
	cmake --build build-bench-window -j $(JOBS) --target tindlebrook_bare_frame
	SDL_AUDIODRIVER=dummy tools/windows-test --linux build/tindlebrook --folder build-windows/$(WINDOWS_NAME) \
		--measure $(or $(ROUNDS),5) --bare build-bench-window/bench/window/tindlebrook_bare_frame \
		build-windows/bench/windows/tindlebrook_bare_frame.exe --floor build-windows/bench/windows/tindlebrook_first_frame.exe

assets:
	tools/make-assets

contact-sheet:
	tools/contact-sheet

clean:
	rm -rf build build-test build-bench build-bench-window build-package build-web build-fuzz build-windows
