# The levels: every drawn source res/levels/levelNN.lvl becomes the level
# text LEVELN (N without leading zeros) through tools/levelgrid, which fails
# the build on a level that breaks the loader's limits or the design rules.
# Levels without a source keep their stand-in.

add_executable(levelgrid tools/levelgrid/main.cpp tools/levelgrid/grid.cpp)
# The loader's own limit check, once the level module provides it.
if(EXISTS "${CMAKE_SOURCE_DIR}/src/level/level_check.cpp")
    target_sources(levelgrid PRIVATE src/level/level_check.cpp src/level/level_text.cpp)
    target_include_directories(levelgrid PRIVATE src)
    target_compile_definitions(levelgrid PRIVATE LEVELGRID_LOADER_CHECK)
endif()

file(GLOB level_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/res/levels/level[0-9][0-9].lvl")
set(level_dir "${CMAKE_BINARY_DIR}/levels")
set(level_outputs "")
foreach(source ${level_sources})
    get_filename_component(stem "${source}" NAME_WE)
    string(REGEX REPLACE "^level0*" "" number "${stem}")
    set(output "${level_dir}/LEVEL${number}.txt")
    add_custom_command(OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${level_dir}"
        COMMAND levelgrid "${source}" "${output}"
        DEPENDS levelgrid "${source}"
        COMMENT "Drawing level ${number}")
    tumbrix_resource(LEVEL "LEVEL${number}" "${output}")
    list(APPEND level_outputs "${output}")
endforeach()
add_custom_target(level_texts ALL DEPENDS ${level_outputs})

# The edge check over a level and the trace of its replay.
add_executable(leveledges tools/leveledges/leveledges.cpp tools/levelgrid/grid.cpp)
target_include_directories(leveledges PRIVATE src)
