# The browser build (emcmake, against the prefix scripts/web-deps.sh makes): the same game as
# static files, with the assets and the fonts packed beside the wasm.

# Native-only sources the browser build leaves out: libpng screenshots and the desktop loop.
set(FLICKMOOR_NATIVE_ONLY "/engine/platform/png_writer\\.cpp$|/game/scenes/window_loop\\.cpp$")

# Native wasm exceptions: about a quarter faster per frame than exceptions through JS.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its clang drives coroutines through <experimental/coroutine> and warns at every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(FLICKMOOR_WEB_DIR ${CMAKE_SOURCE_DIR}/engine/platform/web)
set(FLICKMOOR_FONT_DIR /usr/share/fonts/truetype/dejavu)

# The static libraries export -static targets; the project links the plain names.
macro(flickmoor_web_targets)
  foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static"
               "SDL2_mixer::SDL2_mixer;SDL2_mixer::SDL2_mixer-static" "SDL2_image::SDL2_image;SDL2_image::SDL2_image-static")
    list(GET pair 0 plain)
    list(GET pair 1 static)
    if(NOT TARGET ${plain} AND TARGET ${static})
      add_library(${plain} ALIAS ${static})
    endif()
  endforeach()
  set(FLICKMOOR_PLATFORM_LIBS "")
endmacro()

function(flickmoor_web_page target)
  target_compile_definitions(${target} PRIVATE FLICKMOOR_ASSETS_DIR="/assets")
  target_compile_definitions(game_scenes PRIVATE FLICKMOOR_ASSETS_DIR="/assets")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME flickmoor SUFFIX ".js")
  # SDL's audio reaches these through JS at run time; a `$` does not survive CMake's link
  # options, so they go in a response file.
  set(rsp ${CMAKE_BINARY_DIR}/web-link.rsp)
  file(WRITE ${rsp} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    "@${rsp}"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\"]
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    # SHELL: keeps the repeated option words, which CMake would otherwise fold into one.
    "SHELL:--pre-js ${FLICKMOOR_WEB_DIR}/page/pre.js"
    "SHELL:--pre-js ${FLICKMOOR_WEB_DIR}/page/links.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${FLICKMOOR_FONT_DIR}/DejaVuSans.ttf@${FLICKMOOR_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${FLICKMOOR_FONT_DIR}/DejaVuSans-Bold.ttf@${FLICKMOOR_FONT_DIR}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${FLICKMOOR_WEB_DIR}/page/pre.js
                                                           ${FLICKMOOR_WEB_DIR}/page/links.js)
  # The page around the canvas.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FLICKMOOR_WEB_DIR}/page/index.html ${CMAKE_BINARY_DIR}/index.html)
endfunction()
