# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
include(GNUInstallDirs)

# The program looks for its own libraries (the about box) beside its executable, so the
# runtime gets a folder of its own and bin holds only a link to the executable.
set(SCRIVOLT_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/scrivolt)
set(scrivolt_install_staging ${PROJECT_BINARY_DIR}/install-staging)

# Every executable and shared or loadable library defined in `dir` and below it. All of
# them under src/ are installed, so a library that a later change adds there needs no line here.
function(scrivolt_runtime_targets out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    scrivolt_runtime_targets(nested ${subdirectory})
    list(APPEND found ${nested})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(scrivolt_runtime "")
get_property(scrivolt_top_folders DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
foreach(folder IN LISTS scrivolt_top_folders)
  if(folder MATCHES "^${PROJECT_SOURCE_DIR}/src/")
    scrivolt_runtime_targets(found ${folder})
    list(APPEND scrivolt_runtime ${found})
  endif()
endforeach()
install(TARGETS ${scrivolt_runtime}
        RUNTIME DESTINATION ${SCRIVOLT_PROGRAM_DIR}
        LIBRARY DESTINATION ${SCRIVOLT_PROGRAM_DIR})

file(RELATIVE_PATH scrivolt_link_target ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${SCRIVOLT_PROGRAM_DIR}/scrivolt)
file(MAKE_DIRECTORY ${scrivolt_install_staging})
file(CREATE_LINK ${scrivolt_link_target} ${scrivolt_install_staging}/scrivolt SYMBOLIC)
install(FILES ${scrivolt_install_staging}/scrivolt DESTINATION ${CMAKE_INSTALL_BINDIR})

# Root may write into the installed program's folder too; this file tells the program that
# its settings belong in the per-user folder all the same.
file(WRITE ${scrivolt_install_staging}/scrivolt.installed
     "Scrivolt keeps its settings in the per-user folder, not in this installation.\n")
install(FILES ${scrivolt_install_staging}/scrivolt.installed DESTINATION ${SCRIVOLT_PROGRAM_DIR})

set(scrivolt_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
install(FILES ${scrivolt_desktop}/scrivolt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${scrivolt_desktop}/scrivolt-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME scrivolt.xml)
install(FILES ${scrivolt_desktop}/scrivolt.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The fixed-size icons are drawn from the SVG at build time.
set(scrivolt_icon_pngs "")
foreach(size 48 256)
  set(png ${scrivolt_install_staging}/icons/${size}/scrivolt.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${scrivolt_install_staging}/icons/${size}
                     COMMAND render_icon ${scrivolt_desktop}/scrivolt.svg ${size} ${png}
                     DEPENDS render_icon ${scrivolt_desktop}/scrivolt.svg
                     COMMENT "Drawing the ${size} pixel program icon")
  list(APPEND scrivolt_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(program_icons ALL DEPENDS ${scrivolt_icon_pngs})

set(scrivolt_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/scrivolt)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${scrivolt_doc_dir})
# The program shows its help pages from its resources; a readable copy goes with the docs.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/ DESTINATION ${scrivolt_doc_dir}/help OPTIONAL)

# A direct install into a prefix makes the new file type and desktop entry known at once;
# a package (DESTDIR set) leaves that to the system's triggers.
install(CODE "set(scrivolt_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(scrivolt_update_mime update-mime-database)
    find_program(scrivolt_update_desktop update-desktop-database)
    if(scrivolt_update_mime)
      execute_process(COMMAND ${scrivolt_update_mime} "${CMAKE_INSTALL_PREFIX}/${scrivolt_datadir}/mime"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(scrivolt_update_desktop)
      execute_process(COMMAND ${scrivolt_update_desktop} "${CMAKE_INSTALL_PREFIX}/${scrivolt_datadir}/applications"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
]])
