# calculator: the calculator window (Qt Widgets) over calculator_rules and the engine.
if(NOT TARGET calculator_rules)
    return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_library(calculator
    f_color.cpp f_color.hpp
    display_format.cpp display_format.hpp
    u_importe_grafica.cpp u_importe_grafica.hpp
    drop_down_list.cpp drop_down_list.hpp
    table_model.cpp table_model.hpp
    table_view.cpp table_view.hpp
    picture.cpp picture.hpp
    w_quelvar_frame.cpp w_quelvar_frame.hpp)
set(QUELVAR_MOC_OPTIONS --include ${CMAKE_CURRENT_SOURCE_DIR}/moc_prelude.hpp
    CACHE INTERNAL "moc options of the Qt targets")
set_target_properties(calculator PROPERTIES AUTOMOC ON AUTOMOC_MOC_OPTIONS "${QUELVAR_MOC_OPTIONS}")
target_link_libraries(calculator PUBLIC calculator_rules schedule Qt6::Widgets PRIVATE project_warnings)

if(BUILD_TESTING)
    foreach(prueba controls_test w_quelvar_frame_test)
        add_executable(calculator_${prueba} ${prueba}.cpp)
        set_target_properties(calculator_${prueba} PROPERTIES
            AUTOMOC ON AUTOMOC_MOC_OPTIONS "${QUELVAR_MOC_OPTIONS}")
        target_link_libraries(calculator_${prueba} PRIVATE calculator Qt6::Test project_warnings)
        add_test(NAME calculator_${prueba} COMMAND calculator_${prueba})
        set_tests_properties(calculator_${prueba} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUELVAR_GRAB_DIR=${CMAKE_CURRENT_BINARY_DIR}"
            TIMEOUT 60)
    endforeach()
endif()
