# Each bench/bench_*.cpp is one program, run by hand (see README). Included by
# tests/CMakeLists.txt: a bench is compiled like a test of its kind, with the tests' precompiled
# Qt headers (which are only reused within the folder that made them), and written to bench/.
# The benchmarks are not part of the default build that the tests and CI use (a tenth of its
# compiles): `benches` builds them all (scripts/build.sh --target benches), and
# scripts/check-includes.sh compiles every one of their files like all the others.
add_custom_target(benches)
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bench_*.cpp)
foreach(src IN LISTS BENCH_SOURCES)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} EXCLUDE_FROM_ALL ${src})
  add_dependencies(benches ${name})
  if(name MATCHES "^bench_room")
    set(kind room)
  elseif(name MATCHES "^bench_(engine|skin)")
    set(kind engine)
  else()
    set(kind client)
  endif()
  # bench_table_windows uses the tests' table-window fixture.
  poker_build_like_a_test(${name} ${kind})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endforeach()
