# store_bench measures the records store of the front ends (QtCore).
if(TARGET qorvex_store)
  target_link_libraries(store_bench PRIVATE qorvex_store)
else()
  set_target_properties(store_bench PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
