# The Android build (included by the top-level CMakeLists.txt when the NDK's toolchain sets ANDROID): the
# game's native library "libmain.so", which SDLActivity loads, over formats/, engine/ and game/. SDL2 is
# built from its source (OSTRILON_SDL2_SOURCE); every other library comes from CMAKE_FIND_ROOT_PATH, a
# prefix built for the ABI beforehand (docs/android.md). No server, tools, tests or benchmarks: the
# assets come ready from a desktop build (android/app/build.gradle packs them).
if(NOT IS_DIRECTORY "${OSTRILON_SDL2_SOURCE}/android-project")
  message(FATAL_ERROR "OSTRILON_SDL2_SOURCE (\"${OSTRILON_SDL2_SOURCE}\") is not an SDL 2.26 source tree")
endif()
add_subdirectory(${OSTRILON_SDL2_SOURCE} SDL2)
# SDL's own target stands in for the one the desktop build finds with find_package(SDL2 CONFIG).
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2)
endif()

# The game's own arithmetic rounds as on x86-64 (no fused multiply-adds the source does not ask for), so
# level outcomes match the desktop's as far as the libraries allow (docs/android.md).
add_compile_options(-ffp-contract=off)

find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
set(OSTRILON_GENERATED_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets-generated)
add_subdirectory(formats)
add_subdirectory(engine)
add_subdirectory(game)

# SDLActivity calls SDL_main in libmain.so; SDL_main.h renames the game's main to it. Gradle builds
# only this target, so the desktop executable that game/app declares is never linked here.
add_library(main SHARED game/app/main.cpp game/app/demo_components.cpp game/app/cursor_module.cpp)
target_compile_definitions(main PRIVATE OSTRILON_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(main PRIVATE SDL2::SDL2 formats engine_core engine_input engine_render engine_ui engine_anim
                      engine_audio engine_physics2d engine_physics3d game_registry game_automation
                      game_services_android nlohmann_json::nlohmann_json android log ostrilon_warnings)
