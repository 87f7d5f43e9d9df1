# The Debian packages the build needs, shared by the run and test commands.
BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6test6 libgl-dev
    qt6-translations-l10n fonts-dejavu-core fonts-liberation
    libgtest-dev
)
# What serves the window when the machine has no display of its own: a virtual display, a
# window manager (it gives the windows their frames and the focus) and a VNC server.
DISPLAY_PACKAGES=(xvfb x11vnc xauth openbox)
# What the tests run besides the build's own tools: the display's cookie of the VNC test.
TEST_PACKAGES=(xauth)
# What scripts/package.sh --check runs besides the build's own tools.
PACKAGE_CHECK_PACKAGES=(lintian appstream binutils)
