# Every library comes from a package in packages.txt; nothing is vendored or downloaded.
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Boost 1.74 REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(device REQUIRED IMPORTED_TARGET
  sdl2 SDL2_image SDL2_mixer vorbisfile freetype2 harfbuzz icu-uc libavformat libavcodec libavutil libswscale
  libswresample libcurl)
pkg_check_modules(imgui REQUIRED IMPORTED_TARGET imgui)
# Only tests and benchmarks use it: as a client of the backend, and as the peer of the game's own client.
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(toml REQUIRED IMPORTED_TARGET tomlplusplus)
pkg_check_modules(zip REQUIRED IMPORTED_TARGET libzip)
