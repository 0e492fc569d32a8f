# Each bench/bench_*.cpp is one program, run by hand (see README). Included by
# tests/CMakeLists.txt: a bench is compiled like a test of its kind, with the tests' precompiled
# Qt headers (which are only reused within the folder that made them), and written to bench/.
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bench_*.cpp)
foreach(src IN LISTS BENCH_SOURCES)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  if(name MATCHES "^bench_room")
    set(kind room)
  elseif(name MATCHES "^bench_(engine|skin)")
    set(kind engine)
  else()
    set(kind client)
  endif()
  # bench_table_windows uses the tests' table-window fixture.
  target_link_libraries(${name} PRIVATE ${POKER_TEST_LIBS_${kind}} test_support)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  if(POKER_TEST_USE_PCH)
    target_precompile_headers(${name} REUSE_FROM test_pch_${kind})
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  target_compile_options(${name} PRIVATE ${POKER_WARNINGS})
endforeach()
