# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT

# Warnings are errors for our own code only; Qt and the C libraries are system headers.
function(scrivolt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# One static library per layer, made of every source in its folder and its subfolders. Headers are
# included as "module/Header.h" from src/.
function(scrivolt_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A subsystem whose issue has not landed yet: nothing to compile, same interface.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  scrivolt_warnings(${name})
endfunction()

# Rebuilds of the same sources (other checkouts, a clean CI clone) come from the cache.
find_program(SCRIVOLT_CCACHE ccache)
if(SCRIVOLT_CCACHE)
  # Paths inside the checkout are hashed relative to it, so checkouts share entries.
  set(launcher env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${SCRIVOLT_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# Fails the configuration when `target` links any of the given libraries, directly or through
# the libraries it links, so that a layer cannot quietly start depending on widgets.
function(scrivolt_forbid_links target)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current IN_LIST ARGN AND NOT current STREQUAL target)
      message(FATAL_ERROR "${target} must not link ${current} (found among what it links: ${seen})")
    endif()
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
    endif()
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:lib> still links lib; other generator expressions name no target of ours.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "^\\$<" AND NOT link STREQUAL "")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
endfunction()
