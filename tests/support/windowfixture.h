/*
 * Builds the work, editor and comparison windows over one shared store, window table, dialog
 * recorder and change notifier, after first making the data folder the current directory. Each
 * window goes into the table as soon as it is made, so the windows made later and the tests can
 * reach it. TearDown destroys the windows in reverse order and only then restores the folder.
 * Tests drive the windows through controls found by object name and read back the dialogs the
 * recorder caught.
 */
#pragma once

// The work, editor and comparison windows over one store, as start-up makes
// them, with the data folder as the current directory so the pictures load.

#include "controls.h"
#include "model/experimentstore.h"
#include "recordingdialogs.h"
#include "testpaths.h"
#include "ui/changenotifier.h"
#include "ui/stringgrid.h"
#include "ui/transparentimage.h"
#include "widgets/planview.h"
#include "windows/comparisonwindow.h"
#include "windows/editorwindow.h"
#include "windows/studentinfo.h"
#include "windows/windowtable.h"
#include "windows/workwindow.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace netrel::testing {

class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the change so that TearDown can put the process back where it was for the
        // next test.
        m_previousDir = QDir::currentPath();
        // ASSERT_TRUE returns from SetUp here, so if the folder cannot be entered no window is
        // built.
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(netrel::testing::dataDir())));
        form4 = std::make_unique<WorkWindow>(store, windows, student, ',', changes, dialogs);
        windows.workWindow = form4.get();
        form5 = std::make_unique<EditorWindow>(store, windows, changes, dialogs);
        windows.editorWindow = form5.get();
        form7 = std::make_unique<ComparisonWindow>(store, windows, ',', dialogs);
        windows.comparisonWindow = form7.get();
        // A fixed seed makes each calculation a test triggers give the same numbers on every run.
        form4->random().setFixedSeed(12345);
    }

    void TearDown() override
    {
        // Reverse order of creation, while the table still points at the windows being destroyed;
        // the folder is restored last.
        form7.reset();
        form5.reset();
        form4.reset();
        QDir::setCurrent(m_previousDir);
    }

    // Stations at the plan positions, linked as listed, in experiment e.
    void makeNetwork(int e, std::initializer_list<QPoint> stations,
                     std::initializer_list<std::pair<int, int>> links)
    {
        // Cleared first so that only the stations and links listed here are in experiment e.
        clearNetwork(store, e);
        for (const QPoint &p : stations)
            ASSERT_TRUE(addStation(store, e, p.x(), p.y()));
        for (const auto &[i, j] : links)
            addLink(store, e, i, j);
    }

    // The work, editor and comparison windows' controls by their object names.
    template <typename T> T *work(const char *name) const { return control<T>(*form4, name); }
    template <typename T> T *editor(const char *name) const { return control<T>(*form5, name); }
    template <typename T> T *comparison(const char *name) const { return control<T>(*form7, name); }
    // The numbered ones: comparison<QLabel>("Panel", k).
    template <typename T> T *comparison(const char *prefix, int number) const
    {
        // For example, prefix "Panel" and number 3 look up the control named "Panel3".
        const QByteArray name = QByteArray(prefix) + QByteArray::number(number);
        return control<T>(*form7, name.constData());
    }

    // Sets the three fields as the program would and presses "Расcчитать".
    void calculate(const QString &coefficient, const QString &trials, const QString &rank)
    {
        work<QLineEdit>("Edit1")->setText(coefficient);
        work<QLineEdit>("Edit3")->setText(trials);
        work<QLineEdit>("Edit2")->setText(rank);
        QTest::mouseClick(work<QPushButton>("BitBtn2"), Qt::LeftButton);
    }

    void select(const QString &text) { work<QComboBox>("ComboBox1")->setEditText(text); }

    QStringList messages() const { return dialogs.texts(DialogCall::Kind::Message); }
    QStringList errors() const { return dialogs.texts(DialogCall::Kind::Error); }

    ExperimentStore store;
    StudentInfo student{QStringLiteral("Петров"), QStringLiteral("ИКТ-21"), {}};
    WindowTable windows;
    RecordingDialogs dialogs;
    ChangeNotifier changes;
    std::unique_ptr<WorkWindow> form4;
    std::unique_ptr<EditorWindow> form5;
    std::unique_ptr<ComparisonWindow> form7;

private:
    // The current directory before SetUp, restored by TearDown.
    QString m_previousDir;
};

inline const QString NotDigit =
    QStringLiteral("Сюда можно вводить ТОЛЬКО цифры и нажимать клавишу BackSpace");

} // namespace netrel::testing
