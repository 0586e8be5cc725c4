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
