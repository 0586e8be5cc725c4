# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
# The Debian package (scripts/package): the install tree under /usr, versioned by the project.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME scrivolt)
# All four parts: CPack would otherwise drop the last one.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Scrivolt developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word processor for rich-text documents")
set(CPACK_PACKAGE_DESCRIPTION
    "Scrivolt edits one rich-text document at a time: RTF, a zlib-compressed RTF (.rtc) \
and plain text. It formats characters and paragraphs, finds and replaces text, inserts \
pictures and objects, previews and prints pages with headers and footers, exports PDF \
and page pictures, and protects saved documents with a password.")
# Staged through DESTDIR, so the install step knows it is making a package (Install.cmake);
# the prefix inside the package is then CPACK_INSTALL_PREFIX.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Scrivolt developers <developers@scrivolt.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so dpkg-shlibdeps cannot see it: the SVG icon engine draws the bars' icons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Not linked, but what the program expects on the desk: the metric-compatible fonts of the
# documents it opens, the spelling dictionaries, more picture formats, a desktop opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-liberation2, hunspell-en-us | hunspell-dictionary, qt6-image-formats-plugins, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "hunspell-en-gb, hunspell-af")
include(CPack)
