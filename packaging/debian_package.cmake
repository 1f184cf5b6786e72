# The Debian package, made by CPack's DEB generator from a built tree (scripts/package; the test
# suite packages its own tree): `cpack` installs what the install rules name under /usr and wraps
# it, so the package is exactly what `cmake --install` puts in place, and making it costs no
# second build.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "QuillMark maintainers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QUILLMARK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# quillmark_<version>_<architecture>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLMARK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLMARK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "planner for students: classes, tasks, grades and study time
QuillMark keeps a term's classes and their meeting times, the assignments,
exams and tasks that come with them, the grades they earn, notes and focused
study sessions, in a database on the computer. Today shows the day's classes,
what is due and what to study next; reminders, a focus timer, backup and
restore, calendar import and optional sync across devices come with it.")
# The libraries the program and its modules link are found by dpkg-shlibdeps. What it cannot see
# is listed here: libcurl and libsecret, which the program opens when first used, the Qt Quick
# modules the screens import, and Qt's reader of WebP, one of the profile photo's formats (the
# others are read by libqt6gui6 itself); tests/packaging checks this list against the screens'
# imports and the photo chooser's formats.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libsecret-1-0, qt6-image-formats-plugins, \
qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, \
qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, \
qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-window")
# The focus sounds play through GStreamer's plugins; without them the program stays silent.
# Wayland sessions need Qt's Wayland platform, X11 ones have theirs in libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, \
qt6-wayland, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# cpack would otherwise build every target first (tests and all); scripts/package builds the
# program, and the test suite's tree is built before its tests run.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON PARENT_SCOPE)
include(CPack)
