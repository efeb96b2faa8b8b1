game_bench(services_bench SOURCES services_bench.cpp LIBS game_harness pf_store pf_scroll pf_scene)
