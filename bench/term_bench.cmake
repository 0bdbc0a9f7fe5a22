# The terminal front end's library; without it (no Qt, or the terminal front
# end turned off) the benchmark is left out of the build.
if(TARGET qorvex_term)
  target_link_libraries(term_bench PRIVATE qorvex_term)
else()
  set_target_properties(term_bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
