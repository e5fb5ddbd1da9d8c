# calculator_rules: the form's terms, their validation and the calls of the engine, with no Qt.
if(TARGET schedule)
    add_library(calculator_rules rules.cpp rules.hpp)
    target_link_libraries(calculator_rules PUBLIC schedule PRIVATE project_warnings)

    if(BUILD_TESTING)
        add_executable(calculator_rules_test rules_test.cpp)
        target_link_libraries(calculator_rules_test
            PRIVATE calculator_rules GTest::gtest_main project_warnings)
        gtest_discover_tests(calculator_rules_test)
    endif()
endif()
