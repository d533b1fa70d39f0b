# Tidewander: two commands set everything up on a fresh Debian machine.
#   make play   installs what is missing, builds the game and its data, starts it
#   make test   the same set-up, then every test through CTest
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_ARGS ?=
JOBS       ?= $(shell nproc)
# Extra environment for the test processes alone (VAR=value ...).
TEST_ENV   ?=
# Extra arguments of the test run (e.g. -LE levels to leave the levels out).
CTEST_ARGS ?=

PACKAGES := build-essential cmake ninja-build pkg-config git \
  libsdl2-dev libx11-dev libgl-dev libgl1-mesa-dri libegl-dev libopenal-dev libopenal1 libstb-dev libucl-dev \
  libpng-dev libjpeg-dev zlib1g-dev libbz2-dev libvorbis-dev libogg-dev \
  libcairo2-dev libfreetype-dev fonts-dejavu-core \
  fonts-cantarell fonts-yanone-kaffeesatz fonts-paratype fonts-linuxlibertine fonts-firacode \
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-xkb-utils xdotool

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: play test build deps configure clean

play: build
	cd $(BUILD)/game && ./tidewander

# The test display keeps running between clients (-noreset): a server that
# resets whenever its last client leaves refuses the next one for a moment.
test: build
	@if [ -n "$$DISPLAY" ]; then \
	  cd $(BUILD) && env ALSOFT_DRIVERS=null $(TEST_ENV) ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS); \
	else \
	  cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
	    env ALSOFT_DRIVERS=null $(TEST_ENV) ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS); \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

# Installs only the Debian packages that are missing, through sudo when not root.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

clean:
	rm -rf $(BUILD)
