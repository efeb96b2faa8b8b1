game_bench(toolkit_bench SOURCES toolkit_bench.cpp LIBS game_toolkit game_harness PkgConfig::SDL2_IMAGE)
