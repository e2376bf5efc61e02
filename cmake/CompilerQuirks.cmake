# GCC 12 at -O3 reports overlapping or oversized copies inside libstdc++'s own std::string,
# std::u16string and std::vector code once it is inlined into ours, with sizes near 2^63 that
# no call can reach: warnings about the standard library's range analysis, not about our
# calls. Only that compiler, only at that level, only these three.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
    if("${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}" MATCHES "-O3")
        add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
endif()
