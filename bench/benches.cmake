# engine_bench: raw Bullet / Detour against the same work through the engine layer.
# Pairs are named BM_Raw_<Work>/<N> and BM_Engine_<Work>/<N>.
add_executable(engine_bench
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FightQueryBench.cpp
)
target_link_libraries(engine_bench PRIVATE vc_platform benchmark::benchmark benchmark::benchmark_main
  PkgConfig::BULLET ${DETOUR_TILECACHE_LIB} ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
target_include_directories(engine_bench PRIVATE ${RECAST_INCLUDE_DIR})
set_target_properties(engine_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# legwalk_bench: the wall-walking package's cost per walker (see the file's header).
add_executable(legwalk_bench ${CMAKE_CURRENT_LIST_DIR}/LegWalkBench.cpp)
target_link_libraries(legwalk_bench PRIVATE vc_platform benchmark::benchmark benchmark::benchmark_main)
set_target_properties(legwalk_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
# scale_bench: the hero and N of the game's characters walking, one frame per iteration.
add_executable(scale_bench ${CMAKE_CURRENT_LIST_DIR}/ScaleBench.cpp)
target_link_libraries(scale_bench PRIVATE vc_game benchmark::benchmark benchmark::benchmark_main)
set_target_properties(scale_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# city_bench: the city "first" at its design population, and a sweep of 10 / 100 / 1000 agents.
add_executable(city_bench ${CMAKE_CURRENT_LIST_DIR}/CityBench.cpp)
target_link_libraries(city_bench PRIVATE vc_game benchmark::benchmark benchmark::benchmark_main)
set_target_properties(city_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# render_bench: the renderer's collect-and-cull pass over a growing field of meshes.
add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp)
target_link_libraries(render_bench PRIVATE vc_platform benchmark::benchmark benchmark::benchmark_main)
set_target_properties(render_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
