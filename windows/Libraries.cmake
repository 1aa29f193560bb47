# The libraries of the Windows build, under the names the Linux build gets
# from pkg-config: the static libraries tools/build-windows-libs made, and the
# system libraries a static SDL2 needs (its sdl2.pc's list).
set(TB_WINDOWS_PREFIX "" CACHE PATH "The folder tools/build-windows-libs built the Windows libraries into")
if(NOT EXISTS "${TB_WINDOWS_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No Windows libraries in TB_WINDOWS_PREFIX='${TB_WINDOWS_PREFIX}': run "
                      "tools/build-windows-libs (make windows does) and pass the folder it prints as "
                      "-DTB_WINDOWS_PREFIX=...")
endif()

function(tb_windows_library target)
  set(libs)
  foreach(name ${ARGN})
    if(name MATCHES "\\.a$")
      list(APPEND libs "${TB_WINDOWS_PREFIX}/lib/${name}")
    else()
      list(APPEND libs "${name}")
    endif()
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TB_WINDOWS_PREFIX}/include/SDL2;${TB_WINDOWS_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

tb_windows_library(PkgConfig::SDL2 libSDL2.a
  m user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)
tb_windows_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a libz.a PkgConfig::SDL2)
tb_windows_library(PkgConfig::SDL2_IMAGE libSDL2_image.a libpng16.a libz.a PkgConfig::SDL2)
tb_windows_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a PkgConfig::SDL2)

# printf and its kin as C99 has them (%zu, %lld, the same rounding of %.3f as
# on Linux) rather than the older system library's.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
