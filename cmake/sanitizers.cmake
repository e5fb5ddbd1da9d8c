# With QUELVAR_SANITIZE every target is built and linked with ASan and UBSan; any report fails.
if(QUELVAR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# With BUILD_FUZZ (clang) every target also carries libFuzzer's coverage instrumentation and both
# sanitizers, so that the fuzz targets see inside the engine; fuzz/ links libFuzzer itself.
if(BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "BUILD_FUZZ needs clang++ (preset fuzz)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
