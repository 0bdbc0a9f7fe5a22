# editsolve_bench reads the course library, whose files are UTF-8.
target_link_libraries(editsolve_bench PRIVATE qorvex_sys)
