#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <random>

class QLineEdit;
class QWidget;

namespace netrel {

class Form;
class Program;

// Drives the program's real windows with a seeded stream of random user
// events: clicks anywhere on the visible controls, presses on the editor's
// plan, typed and pasted texts, combo box choices, the way through the menu,
// calculations, windows closed, pointer passing over the menu, timers
// ticking and, rarely, a working folder without the data files. The same
// seed gives the same stream of choices.
class RandomDriver final
{
public:
    RandomDriver(Program &program, std::uint32_t seed, QString dataFolder, QString emptyFolder);

    // Performs one event and says what it was.
    QString step();

    // The most message boxes the last event may fairly have asked for: one
    // per change of a field however long the paste, a few per calculation.
    int boxLimit() const { return m_boxLimit; }

    // What the timers do between other events.
    void tickTimers();

    // What the run reached, to show that it went beyond the start screen.
    struct Reach
    {
        int editorEvents = 0;
        int mostStations = 0;
        int mostLinks = 0;
        int mostPoints = 0;
        int calculations = 0;
    };
    const Reach &reach() const { return m_reach; }

private:
    int below(int n) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> T pick(const QList<T> &items)
    {
        return items.at(below(int(items.size())));
    }

    QList<Form *> visibleForms() const;
    QString randomText();
    QString numberText(int digits);
    QPoint pointIn(const QWidget *widget);

    QString clickAnywhere();
    QString pressOnPlan();
    QString typeIntoField();
    QString typeInto(QLineEdit *edit);
    QString chooseInCombo();
    QString goSomewhere();
    QString calculate();
    QString calculateMany();
    QString activateWindow();
    QString closeWindow();
    QString passOver();
    QString switchFolder();
    QString restart();
    void noteReach();

    QString click(QWidget *widget, const QString &name);

    Program &m_program;
    std::mt19937 m_random;
    QString m_dataFolder;
    QString m_emptyFolder;
    bool m_inEmptyFolder = false;
    Reach m_reach;
    int m_boxLimit = 200;
};

} // namespace netrel
