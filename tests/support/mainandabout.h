#pragma once

#include "recordingdialogs.h"
#include "windows/aboutwindow.h"
#include "windows/mainwindow.h"
#include "windows/studentinfo.h"
#include "windows/windowtable.h"

#include <gtest/gtest.h>

// The main window on screen and the about window beside it, entered in the
// window table as start-up enters them.
class MainAndAbout : public ::testing::Test
{
protected:
    MainAndAbout()
    {
        windows.mainWindow = &form1;
        windows.aboutWindow = &form3;
        form1.show();
    }

    netrel::RecordingDialogs dialogs;
    netrel::StudentInfo student;
    netrel::WindowTable windows;
    netrel::MainWindow form1{student, windows, dialogs};
    netrel::AboutWindow form3{windows, dialogs};
};
