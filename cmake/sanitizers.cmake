# With QUELVAR_SANITIZE every target is built and linked with ASan and UBSan; any report fails.
if(QUELVAR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
