// Test runner for the report tests: the renderer needs a QGuiApplication, on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.

#include "report/listado_pdf.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    report::gui_session gui;
    return RUN_ALL_TESTS();
}
