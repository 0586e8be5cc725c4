# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
#
# Installs the build into a fresh prefix and checks what a desktop and a user get from it:
# a valid desktop entry, the ".rtc" file type, the icons at their sizes, and a program that
# runs from bin and keeps its settings out of the installation.
# Arguments: BUILD_DIR, WORK_DIR, VERSION, DOCUMENT (a document to print that names no page of
# its own, so that printing takes its margins from the settings in the per-user folder).
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(expect_exists path what)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${what}: ${path} is missing")
  endif()
endfunction()

function(expect_equal actual expected what)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: got \"${actual}\", expected \"${expected}\"")
  endif()
endfunction()

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}${err}")
  endif()
  string(STRIP "${out}" out)
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(share ${prefix}/share)
foreach(file bin/scrivolt lib/scrivolt/scrivolt lib/scrivolt/scrivolt.installed
             share/applications/scrivolt.desktop share/mime/packages/scrivolt.xml
             share/icons/hicolor/scalable/apps/scrivolt.svg share/doc/scrivolt/LICENSE)
  expect_exists(${prefix}/${file} "installed tree")
endforeach()
if(NOT IS_SYMLINK ${prefix}/bin/scrivolt)
  message(FATAL_ERROR "bin/scrivolt should link to the program's folder")
endif()

# Tools that scripts/setup installs; a missing one is a setup fault, not a pass.
find_program(validate desktop-file-validate REQUIRED)
find_program(xmllint xmllint REQUIRED)
run_checked(${validate} ${share}/applications/scrivolt.desktop)
expect_equal("${run_output}" "" "desktop-file-validate")
file(READ ${share}/applications/scrivolt.desktop entry)
foreach(line "Exec=scrivolt %f" "Icon=scrivolt" "Categories=Office;WordProcessor;"
             "MimeType=text/rtf;application/rtf;application/x-scrivolt-rtc;text/plain;")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

set(mime ${share}/mime/packages/scrivolt.xml)
run_checked(${xmllint} --noout ${mime})
run_checked(${xmllint} --xpath "string(//*[local-name()='mime-type']/@type)" ${mime})
expect_equal("${run_output}" "application/x-scrivolt-rtc" "MIME type name")
run_checked(${xmllint} --xpath "string(//*[local-name()='glob']/@pattern)" ${mime})
expect_equal("${run_output}" "*.rtc" "MIME glob")
run_checked(${xmllint} --xpath "string(//*[local-name()='magic']/*[local-name()='match'][@offset='0']/@value)" ${mime})
expect_equal("${run_output}" "\\x78\\x01" "MIME magic")

# A PNG's size stands in its header: width and height as 32-bit big-endian numbers.
foreach(size 48 256)
  set(png ${share}/icons/hicolor/${size}x${size}/apps/scrivolt.png)
  expect_exists(${png} "${size} pixel icon")
  file(READ ${png} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 16 dimensions)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" side "${side}")
  string(LENGTH "${side}" length)
  math(EXPR padding "8 - ${length}")
  string(REPEAT "0" ${padding} zeros)
  expect_equal("${signature}" "89504e470d0a1a0a" "${png} signature")
  expect_equal("${dimensions}" "${zeros}${side}${zeros}${side}" "${png} width and height")
endforeach()

# The installed program, with no SCRIVOLT_HOME, runs from bin and keeps its settings in the
# per-user folder (printing reads the print margins from there), never in its own folder.
unset(ENV{SCRIVOLT_HOME})
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/config)
run_checked(${prefix}/bin/scrivolt --version)
expect_equal("${run_output}" "Scrivolt 2, version ${VERSION}" "--version")
run_checked(${prefix}/bin/scrivolt --print ${DOCUMENT} --to ${WORK_DIR}/printed.pdf)
expect_exists(${WORK_DIR}/printed.pdf "printed document")
expect_exists(${WORK_DIR}/config/Scrivolt/WordHelp.dat "per-user program folder")
foreach(name DoroVedOzad.ini WordHelp.dat FileList.dat)
  if(EXISTS ${prefix}/lib/scrivolt/${name})
    message(FATAL_ERROR "the installed program wrote ${name} into its own folder")
  endif()
endforeach()
