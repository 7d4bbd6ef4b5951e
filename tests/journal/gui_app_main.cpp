/*
 * Creates a QApplication, applies the program's look to it, then runs every registered Google Test
 * test.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include "shell/ui/fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    rp::fonts::applyApplicationLook(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
