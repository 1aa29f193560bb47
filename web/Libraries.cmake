# The libraries of the web build, under the names the desktop build gets from
# pkg-config. They are linked by full path: a -l flag would make emcc reach
# for its own download-only copies.
set(TB_WEB_PREFIX "" CACHE PATH "The folder tools/build-web-libs built the web libraries into")
if(NOT EXISTS "${TB_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in TB_WEB_PREFIX='${TB_WEB_PREFIX}': run tools/build-web-libs "
                      "(make web does) and pass the folder it prints as -DTB_WEB_PREFIX=...")
endif()

function(tb_web_library target)
  set(libs)
  foreach(name ${ARGN})
    list(APPEND libs "${TB_WEB_PREFIX}/lib/${name}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TB_WEB_PREFIX}/include/SDL2;${TB_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

tb_web_library(PkgConfig::SDL2 libSDL2.a)
tb_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a libz.a libSDL2.a)
tb_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a libpng16.a libz.a libSDL2.a)
tb_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a libSDL2.a)
