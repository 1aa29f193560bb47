# The two commands a user needs: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build build-test deps deps-test package assets contact-sheet demo screenshots bench clean

run: deps build
	./build/tindlebrook

deps:
	@tools/install-deps

deps-test:
	@tools/install-deps --test

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTB_TESTS=OFF -DTB_WINDOW=ON
	cmake --build build -j $(JOBS)

build-test:
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTB_SANITIZE=ON -DTB_WINDOW=ON
	cmake --build build-test -j $(JOBS)

test: deps-test build-test
	cd build-test && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# A Debian package of the release build, in build-package/.
package: deps
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DTB_TESTS=OFF -DTB_WINDOW=ON -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build build-package -j $(JOBS)
	cd build-package && cpack -G DEB
	@ls build-package/tindlebrook_*.deb

demo: deps build
	./build/tindlebrook --headless --seed 7 --script docs/demo.script

screenshots: deps build
	cmake --build build --target tindlebrook_screenshots -j $(JOBS)
	./build/tools/screenshots/tindlebrook_screenshots docs/screenshots

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTB_BENCH=ON -DTB_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/tindlebrook_bench

assets:
	tools/make-assets

contact-sheet:
	tools/contact-sheet

clean:
	rm -rf build build-test build-bench build-package
