# The project's version for the program (--version), as a header the start-up code includes.
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${PROJECT_BINARY_DIR}/generated/Version.h
    @ONLY)
target_include_directories(skv_app PUBLIC ${PROJECT_BINARY_DIR}/generated)
