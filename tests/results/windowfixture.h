#pragma once

// The work, editor and comparison windows over one store, as start-up makes
// them, with the data folder as the current directory so the pictures load.

#include "app/forms.h"
#include "calc/tform4.h"
#include "editor/planview.h"
#include "editor/tform5.h"
#include "model/experimentstore.h"
#include "results/tform7.h"
#include "ui/recordingdialogs.h"
#include "ui/stringgrid.h"
#include "ui/transparentimage.h"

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
        m_previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QStringLiteral(NETREL_DATA_DIR)));
        form4 = std::make_unique<TForm4>(store, forms, ',', dialogs);
        forms.Form4 = form4.get();
        form5 = std::make_unique<TForm5>(store, forms, dialogs);
        forms.Form5 = form5.get();
        form7 = std::make_unique<TForm7>(store, forms, dialogs);
        forms.Form7 = form7.get();
        form4->random().setFixedSeed(12345);
    }

    void TearDown() override
    {
        form7.reset();
        form5.reset();
        form4.reset();
        QDir::setCurrent(m_previousDir);
    }

    // Stations at the plan positions, linked as listed, in experiment e.
    void makeNetwork(int e, std::initializer_list<QPoint> stations,
                     std::initializer_list<std::pair<int, int>> links)
    {
        clearNetwork(store, e);
        for (const QPoint &p : stations)
            ASSERT_TRUE(addStation(store, e, p.x(), p.y()));
        for (const auto &[i, j] : links)
            addLink(store, e, i, j);
    }

    // Sets the three fields as the program would and presses "Расcчитать".
    void calculate(const QString &coefficient, const QString &trials, const QString &rank)
    {
        form4->Edit1->setText(coefficient);
        form4->Edit3->setText(trials);
        form4->Edit2->setText(rank);
        QTest::mouseClick(form4->BitBtn2, Qt::LeftButton);
    }

    void select(const QString &text) { form4->ComboBox1->setEditText(text); }

    QStringList messages() const { return dialogs.texts(DialogCall::Kind::Message); }
    QStringList errors() const { return dialogs.texts(DialogCall::Kind::Error); }

    ExperimentStore store;
    Forms forms;
    RecordingDialogs dialogs;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm7> form7;

private:
    QString m_previousDir;
};

inline const QString NotDigit =
    QStringLiteral("Сюда можно вводить ТОЛЬКО цифры и нажимать клавишу BackSpace");

} // namespace netrel::testing
