#pragma once

#include "controls.h"
#include "model/experimentstore.h"
#include "recordingdialogs.h"
#include "ui/changenotifier.h"
#include "ui/picturebox.h"
#include "widgets/planview.h"
#include "windows/editorwindow.h"
#include "windows/hintwindow.h"
#include "windows/windowtable.h"

#include <QCheckBox>
#include <QImage>
#include <QPoint>
#include <QRadioButton>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

// The editor and its hint window as start-up makes them, with the current
// directory at the data folder so that the station bitmaps load.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // What the work window's edit button does.
    void openEditor();

    // A press and release on the plan at panel point (x, y).
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void press(QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        press(point.x(), point.y(), button);
    }

    // Stations added by left presses in station mode.
    void addStations(std::initializer_list<QPoint> points);

    int count() const { return store.StationCount[store.CurrentExperiment]; }
    QPoint position(int k) const;
    int link(int i, int j) const { return store.AdjacencyMatrix[store.CurrentExperiment][i][j]; }

    // The picture station k shows, compared with the bitmap files.
    bool showsNormal(int k) const;
    bool showsHighlighted(int k) const;

    QStringList hintTexts() const;

    // The editor's plan, "Panel1".
    netrel::PlanView *plan() const
    {
        return netrel::testing::control<netrel::PlanView>(*editor, "Panel1");
    }

    netrel::ExperimentStore store;
    netrel::WindowTable windows;
    netrel::RecordingDialogs dialogs;
    netrel::ChangeNotifier changes;
    std::unique_ptr<netrel::EditorWindow> editor;
    std::unique_ptr<netrel::HintWindow> hint;

private:
    QString m_oldDirectory;
};

// The store's network invariants for experiment e: no slot above the count
// with a position or a link, a symmetric 0/1 adjacency with a zero diagonal.
::testing::AssertionResult networkInvariantsHold(const netrel::ExperimentStore &store, int e);

QImage stationBitmap(int k, bool highlighted);

inline const QStringList StationModeHints = {
    QStringLiteral("Режим добавления станций"),
    QStringLiteral("Левая кнопка мышки - добавить станцию"),
    QStringLiteral("Правая кнопка мышки - удалить станцию"),
    QStringLiteral("При удалении станции, её соед. пути - удаляются")};

inline const QStringList LinkModeHints = {
    QStringLiteral("Режим добавления соед. путей"),
    QStringLiteral("1. Нажмите левой кнопкой мышки на первую станцию"),
    QStringLiteral("2. Нажмите левой кнопкой мышки на вторую станцию"), QString()};
