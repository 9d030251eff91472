// Window tests run on the offscreen platform: no display, no dialog that
// could wait for a person.
#include "ui/fonts.h"
#include "ui/resources.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    netrel::initResources();
    netrel::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
