# add_executable(engine_bench ...) and friends go here.
