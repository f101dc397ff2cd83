# The Debian package, built by `cpack -G DEB` (scripts/package): everything `cmake --install`
# puts in place, under /usr, with the library dependencies dpkg-shlibdeps finds in the program.

set(ZEIGWORT_PACKAGE_MAINTAINER "Zeigwort <zeigwort@example.org>"
    CACHE STRING "Maintainer named in the Debian package and its change log")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zeigwort)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZEIGWORT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "communication aid for people who work one or two switches")
# The summary above is the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zeigwort helps people who can neither speak nor write and can work only one
or two simple switches. A board of coloured boxes holding words, syllables or
letters is scanned with a highlight; the selected box's text grows in a text
box below the board, where a carer reads it. It is worked with the two mouse
buttons, the mouse wheel, the arrow keys, push-buttons on a serial port, or
switch boxes and game controllers that present themselves as a joystick.
.
The user interface is German. A letter board and a word board are included.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries the program links come from dpkg-shlibdeps; Qt's platform plugins are loaded
# at run time, so no linker sees them, and without them no window opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Speech-dispatcher's client library, XTEST's and SDL's (joysticks) are opened when first
# needed: no linker sees them either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libspeechd2, libxtst6, libsdl2-2.0-0")
# The end-of-rounds signal opens PulseAudio's client library when it first sounds; without it
# the system beep stands in. The speech client library only talks to speech-dispatcher's
# service, which speaks with a module of its own: without both, "Vorlesen" stays disabled and
# its tooltip names what is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0, speech-dispatcher, speech-dispatcher-espeak-ng")

include(CPack)
