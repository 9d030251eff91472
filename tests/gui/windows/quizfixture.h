#pragma once

// The test window over a question file written for each test, in a folder
// of its own that is the current directory while the test runs.

#include "controls.h"
#include "quiz/cp1251.h"
#include "recordingdialogs.h"
#include "testpaths.h"
#include "ui/colour.h"
#include "ui/loadpicture.h"
#include "widgets/stretchedpicture.h"
#include "widgets/wrapcheckbox.h"
#include "windows/quizwindow.h"
#include "windows/studentinfo.h"
#include "windows/windowtable.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace netrel::testing {

inline const QString DataDir = QString::fromStdString(netrel::testing::dataDir());

// Windows-1251 bytes of a text, by the inverse of the core's table.
inline QByteArray toCp1251(const QString &text)
{
    static const std::map<char32_t, char> table = [] {
        std::map<char32_t, char> inverse;
        for (int byte = 0; byte < 256; ++byte)
            inverse.emplace(cp1251ToUnicode(static_cast<unsigned char>(byte)),
                            static_cast<char>(byte));
        return inverse;
    }();
    QByteArray bytes;
    for (char32_t c : text.toUcs4()) {
        const auto found = table.find(c);
        EXPECT_NE(found, table.end())
            << "no Windows-1251 byte for U+" << std::hex << static_cast<unsigned>(c);
        bytes.append(found == table.end() ? '?' : found->second);
    }
    return bytes;
}

// Five grades "Оценка 1".."Оценка 5" with the given minimums, then ".".
inline QStringList header(const std::array<int, 5> &minimums)
{
    QStringList lines;
    for (int g = 0; g < 5; ++g)
        lines << QStringLiteral("Оценка %1").arg(g + 1) << QString::number(minimums[g]);
    lines << QStringLiteral(".");
    return lines;
}

// A question with answers "<text> 1".. worth the given points, then ".".
// The "." closes five answers too: that line is skipped unread.
inline QStringList question(const QString &text, const std::vector<int> &points,
                            const QString &picture = QString())
{
    QStringList lines{text};
    if (!picture.isEmpty())
        lines << QStringLiteral("pic") << picture;
    for (std::size_t k = 0; k < points.size(); ++k)
        lines << QStringLiteral("%1 ответ %2").arg(text).arg(k + 1) << QString::number(points[k]);
    lines << QStringLiteral(".");
    return lines;
}

inline const std::array<int, 5> DefaultMinimums{9, 7, 5, 3, 1};

class TestWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        m_savedDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        student.StudentSurname = QStringLiteral("Петров");
    }

    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(m_savedDir);
    }

    // The question file, lines ended by CR LF as the course's editor writes.
    void writeQuestions(const QStringList &lines)
    {
        QFile file(folder.filePath(QStringLiteral("vopros.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    void copyPicture(const QString &name)
    {
        QDir(folder.path()).mkpath(QStringLiteral("images"));
        ASSERT_TRUE(QFile::copy(DataDir + QStringLiteral("/images/") + name,
                                folder.filePath(QStringLiteral("images/") + name)));
    }

    // A new window over the file as it is now; the boxes of an earlier one
    // are forgotten.
    QuizWindow &makeForm()
    {
        form.reset();
        dialogs.clear();
        form = std::make_unique<QuizWindow>(student, windows, dialogs);
        windows.quizWindow = form.get();
        form->show();
        return *form;
    }

    // A click on the answer's text, not on the mark: the whole box ticks.
    void tick(int k)
    {
        WrapCheckBox *box = answerBox(k);
        ASSERT_TRUE(box->isVisible()) << "answer " << k;
        const bool before = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->captionRect().center());
        ASSERT_NE(box->isChecked(), before) << "answer " << k;
    }

    void press() { QTest::mouseClick(nextButton(), Qt::LeftButton); }

    // The window's controls, found by the design names they keep.
    QLabel *headline() const { return control<QLabel>(*form, "Label2"); }
    QFrame *scoreFrame() const { return control<QFrame>(*form, "Bevel2"); }
    QLabel *scoreLabel() const { return control<QLabel>(*form, "Label3"); }
    QLabel *percentLabel() const { return control<QLabel>(*form, "Label5"); }
    QLabel *questionLabel() const { return control<QLabel>(*form, "Label1"); }
    QLabel *gradeLabel() const { return control<QLabel>(*form, "Label4"); }
    QFrame *answersFrame() const { return control<QFrame>(*form, "Bevel1"); }
    WrapCheckBox *answerBox(int k) const
    {
        const std::string name = "CheckBox" + std::to_string(k);
        return control<WrapCheckBox>(*form, name.c_str());
    }
    StretchedPicture *questionPicture() const { return control<StretchedPicture>(*form, "Image1"); }
    QPushButton *nextButton() const { return control<QPushButton>(*form, "Button1"); }

    QStringList errors() const { return dialogs.texts(DialogCall::Kind::Error); }

    QTemporaryDir folder;
    RecordingDialogs dialogs;
    StudentInfo student;
    WindowTable windows;
    std::unique_ptr<QuizWindow> form;

private:
    QString m_savedDir;
};

inline QString scoreText(int score)
{
    return QStringLiteral("Набранно баллов: %1").arg(score);
}
inline QString percentText(int percent)
{
    return QStringLiteral("Процент правильных ответов: %1 %").arg(percent);
}

} // namespace netrel::testing
