# The terminal front end's library; without it (no Qt, or the terminal front
# end turned off) the benchmark is left out of the build.
if(TARGET qorvex_term)
  target_link_libraries(term_bench PRIVATE qorvex_term)
  # ./test runs the key with its frame at small sizes.
  if(QORVEX_BUILD_TESTS)
    add_test(NAME bench_term_key_with_frame
      COMMAND term_bench --benchmark_filter=KeyWithFrame --benchmark_min_time=0.01
        --lines 1000,20000)
  endif()
else()
  set_target_properties(term_bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
