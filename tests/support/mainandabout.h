/*
 * Holds the main and about windows with recording dialogs, and pointers to the main window's
 * controls, found by their design names. The windows are built from the dialogs, student and table
 * members, so those are declared first. The control pointers are declared after form1 and are
 * filled in as members are initialised, before the constructor body runs.
 */
#pragma once

#include "controls.h"
#include "recordingdialogs.h"
#include "ui/picturebox.h"
#include "ui/picturebutton.h"
#include "widgets/documentpane.h"
#include "windows/aboutwindow.h"
#include "windows/mainwindow.h"
#include "windows/studentinfo.h"
#include "windows/windowtable.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
        // Shown only after every control pointer is set, since member initialisers run before the
        // constructor body.
        form1.show();
    }

    netrel::RecordingDialogs dialogs;
    netrel::StudentInfo student;
    netrel::WindowTable windows;
    netrel::MainWindow form1{student, windows, dialogs};
    netrel::AboutWindow form3{windows, dialogs};

    // The main window's controls, found by the design names they keep.
    template <typename T> T *mainControl(const char *name)
    {
        // A missing or doubled name makes control() throw, so building the fixture fails before
        // the test body runs.
        return netrel::testing::control<T>(form1, name);
    }
    netrel::PictureBox *startPicture = mainControl<netrel::PictureBox>("Image1");
    netrel::PictureButton *startButton = mainControl<netrel::PictureButton>("Image2");
    netrel::PictureButton *aboutButton = mainControl<netrel::PictureButton>("Image3");
    netrel::PictureButton *exitButton = mainControl<netrel::PictureButton>("Image4");
    QLabel *surnameCaption = mainControl<QLabel>("Label7");
    QLabel *groupCaption = mainControl<QLabel>("Label8");
    QLineEdit *surnameField = mainControl<QLineEdit>("Edit1");
    QLineEdit *groupField = mainControl<QLineEdit>("Edit2");
    netrel::PictureButton *continueButton = mainControl<netrel::PictureButton>("Image7");
    QGroupBox *menu = mainControl<QGroupBox>("GroupBox1");
    netrel::DocumentPane *documentPane = mainControl<netrel::DocumentPane>("WebBrowser1");
};
