# The web build's libraries: built for WebAssembly from Debian's source packages by
# scripts/web-setup into one prefix. The targets carry the names the desktop build gets from
# pkg-config and find_package, so no subsystem's list needs to know which build it is in.
set(TUMBLESEAT_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Where scripts/web-setup installed the web libraries")
set(web_prefix "${TUMBLESEAT_WEB_PREFIX}")
if(NOT EXISTS "${web_prefix}/.built-sqlite3")
  message(FATAL_ERROR "The web libraries are missing from ${web_prefix}: run scripts/web-setup")
endif()

# Every flag that must agree between compiling and linking: C++ exceptions (the script and
# command-line parsers use them).
set(web_common_flags -fexceptions)
add_compile_options(${web_common_flags})
add_link_options(${web_common_flags})

function(web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libraries)
  foreach(name ${ARGN})
    list(APPEND libraries "${web_prefix}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_prefix}/include"
    INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

function(header_only target folder)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
    "${web_prefix}/header-only")
endfunction()

web_library(PkgConfig::BULLET BulletDynamics BulletCollision LinearMath)
set_property(TARGET PkgConfig::BULLET APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
  "${web_prefix}/include/bullet")
# SDL_mixer and SDL_ttf include "SDL.h"; its folder comes before the compiler's own sysroot, which
# holds the headers of SDL 1.
web_library(PkgConfig::SDL2 SDL2_ttf SDL2_mixer freetype SDL2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
  "${web_prefix}/include/SDL2" "${web_prefix}/include/freetype2")
web_library(PkgConfig::SQLITE3 sqlite3)
header_only(glm::glm glm)
header_only(CLI11::CLI11 CLI)
header_only(nlohmann_json::nlohmann_json nlohmann)

# WebGL 2 is OpenGL ES 3.0: the browser is the GL loader, so the renderer's GL target is empty.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
