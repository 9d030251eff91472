#pragma once

#include "app/forms.h"
#include "app/studentinfo.h"
#include "app/tform1.h"
#include "app/tform3.h"
#include "ui/recordingdialogs.h"

#include <gtest/gtest.h>

// The main window on screen and the about window beside it, entered in the
// window table as start-up enters them.
class MainAndAbout : public ::testing::Test
{
protected:
    MainAndAbout()
    {
        forms.Form1 = &form1;
        forms.Form3 = &form3;
        form1.show();
    }

    netrel::RecordingDialogs dialogs;
    netrel::StudentInfo student;
    netrel::Forms forms;
    netrel::TForm1 form1{student, forms, dialogs};
    netrel::TForm3 form3{forms, dialogs};
};
