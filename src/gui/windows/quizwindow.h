#pragma once

#include "quiz/grades.h"
#include "quiz/questionfile.h"
#include "quiz/questionsink.h"
#include "quiz/testreplay.h"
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

    // First of the members: the public names of its scoring bind to it.
    TestProgress m_progress;

public:
    QuizWindow(StudentInfo &student, WindowTable &windows, Dialogs &dialogs,
               QWidget *parent = nullptr);
    ~QuizWindow() override;

    // "Далее": scores the ticked answers and reads the next question.
    void nextQuestion();

    // The test state. The scoring is the progress's own, the code a replay
    // of the saved test runs too; these name it for reading.
    QString TestFolder;
    const Grades &grades;
    const TestScoring &scoring;
    // Empty when the question file could not be opened: then the test
    // cannot be taken in this run.
    std::optional<QuestionFile> questions;

private:
    void createControls();
    // Opens the question file and shows its first question.
    void startTest();
    void hideAnswers();
    void showEndScreen();
    // The box of answer k = 1..5.
    WrapCheckBox *answerBox(int k) const;

    // The reader hands each item of a question over as it reads it, through
    // the progress, which scores it first; here it is only shown.
    void questionBegins() override;
    void questionText(const std::string &text) override;
    void picture(const std::string &path) override;
    void noPicture() override;
    void answerText(int k, const std::string &text) override;
    void answerPoints(int k, std::int32_t points) override;
    void answerAbsent(int k) override;

    StudentInfo &m_student;

    // The question number; on the end screen the surname and score.
    QLabel *m_headline = nullptr;
    QFrame *m_scoreFrame = nullptr;
    QLabel *m_scoreLabel = nullptr;
    QLabel *m_percentLabel = nullptr;
    // The question's text; on the end screen "Итог:".
    QLabel *m_questionLabel = nullptr;
    // The grade, shown on the end screen only.
    QLabel *m_gradeLabel = nullptr;
    QFrame *m_answersFrame = nullptr;
    std::array<WrapCheckBox *, TestScoring::answerCount> m_answerBoxes{};
    StretchedPicture *m_questionPicture = nullptr;
    QPushButton *m_nextButton = nullptr;
};

} // namespace netrel
