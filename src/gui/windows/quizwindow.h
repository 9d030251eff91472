#pragma once

#include "quiz/grades.h"
#include "quiz/questionfile.h"
#include "quiz/questionsink.h"
#include "quiz/testscoring.h"
#include "ui/form.h"

#include <QString>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace netrel {

class StretchedPicture;
class WrapCheckBox;
struct WindowTable;
struct StudentInfo;

// The knowledge test: one question of the question file at a time, up to
// five answers to tick, the running score and percentage, and at the end the
// student's surname, score and grade. Made once at start-up, which already
// reads the header and the first question; never reset, so showing it again
// continues where the student left it.
class QuizWindow final : public Form, private QuestionSink
{
    Q_OBJECT

public:
    QuizWindow(StudentInfo &student, WindowTable &windows, Dialogs &dialogs,
               QWidget *parent = nullptr);
    ~QuizWindow() override;

    void FormCreate();
    void Button1Click();

    // The test state.
    QString TestFolder;
    Grades grades;
    TestScoring scoring;
    // Empty when the question file could not be opened: then the test
    // cannot be taken in this run.
    std::optional<QuestionFile> questions;

    QLabel *Label2 = nullptr;
    QFrame *Bevel2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label4 = nullptr;
    QFrame *Bevel1 = nullptr;
    WrapCheckBox *CheckBox1 = nullptr;
    WrapCheckBox *CheckBox2 = nullptr;
    WrapCheckBox *CheckBox3 = nullptr;
    WrapCheckBox *CheckBox4 = nullptr;
    WrapCheckBox *CheckBox5 = nullptr;
    StretchedPicture *Image1 = nullptr;
    QPushButton *Button1 = nullptr;

    // CheckBox1..CheckBox5 by answer number k = 1..5.
    WrapCheckBox *checkBox(int k) const;

private:
    void createControls();
    void clearAnswers();
    void showEndScreen();

    // The reader hands each item of a question over as it reads it.
    void questionBegins() override;
    void questionText(const std::string &text) override;
    void picture(const std::string &path) override;
    void noPicture() override;
    void answerText(int k, const std::string &text) override;
    void answerPoints(int k, std::int32_t points) override;
    void answerAbsent(int k) override;

    StudentInfo &m_student;
};

} // namespace netrel
