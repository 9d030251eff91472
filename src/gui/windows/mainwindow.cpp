/*
 * Runs the program's start screen and the path from it: the start buttons lead to the registration
 * of surname and group, and that leads to a menu whose entries either show a local HTML page in
 * the document pane or bring the quiz or work window to the front. Every control is placed by its
 * design name from the Layout table, and every handler goes through guarded connections so that a
 * failure is reported through the dialogs. MenuSelection holds the chosen entry (1..5, 0 for
 * none). chooseEntry and the pointer handlers share it to decide each entry's colour. Closing asks
 * for confirmation and then hides every other form.
 */
#include "windows/mainwindow.h"

#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"
#include "ui/picturebutton.h"
#include "ui/pressable.h"
#include "ui/setshown.h"
#include "ui/widgetcolour.h"
#include "widgets/documentpane.h"
#include "widgets/menulabel.h"
#include "windows/aboutwindow.h"
#include "windows/quizwindow.h"
#include "windows/studentinfo.h"
#include "windows/windowtable.h"
#include "windows/workwindow.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <array>
#include <iterator>
#include <string_view>

namespace netrel {

namespace {

using Widgets = std::initializer_list<QWidget *>;

// Client coordinates of the design. The menu entries lie inside GroupBox1.
constexpr ControlPlace Layout[] = {
    {"Image1", 0, -10, -1, -1},    {"Image2", 62, 536, 180, 35},   {"Image3", 304, 536, 180, 35},
    {"Image4", 566, 536, 180, 35}, {"Label7", 56, 176, -1, -1},    {"Edit1", 312, 176, 369, 44},
    {"Label8", 88, 240, -1, -1},   {"Edit2", 312, 240, 369, 44},   {"Image7", 280, 360, 180, 35},
    {"GroupBox1", 8, 8, 777, 65},  {"Label1", 16, 24, 161, 25},    {"Label2", 184, 24, 65, 25},
    {"Label3", 256, 24, 201, 25},  {"Label4", 464, 24, 41, 25},    {"Label5", 512, 24, 169, 25},
    {"Label6", 704, 24, 57, 25},   {"WebBrowser1", 265, 80, 0, 1},
};

// One menu label: its caption, its text alignment, and whether its resting background is silver
// instead of white.
struct MenuEntry
{
    const char16_t *caption;
    Qt::Alignment alignment;
    bool silver;
};

// Entry i becomes design label "Label" + (i + 1) and calls the i-th handler in createControls, so
// this order, the entries array and the choices array must stay the same. Only "Выход" rests on
// silver.
constexpr std::array<MenuEntry, 6> MenuEntries{{
    {u"Основные понятия", Qt::AlignCenter, false},
    {u"Теория", Qt::AlignCenter, false},
    {u"Методические указания", Qt::AlignCenter, false},
    {u"Тест", Qt::AlignCenter, false},
    {u"Выполнение работы", Qt::AlignLeft | Qt::AlignVCenter, false},
    {u"Выход", Qt::AlignLeft | Qt::AlignVCenter, true},
}};

const QColor White = designColour(255, 255, 255);
const QColor Silver = designColour(192, 192, 192);
const QColor Aqua = designColour(0, 255, 255);
const QColor Red = designColour(255, 0, 0);
const QColor Black = designColour(0, 0, 0);

// Shared by the two registration captions and their two fields.
QFont registrationFont()
{
    return designFont(QStringLiteral("Palatino Linotype"), 20);
}

// Looks the name up in Layout, places the widget there, and hands the same widget back so a
// creation and its placing fit in one expression.
template <typename Widget> Widget *placed(Widget *widget, std::string_view name)
{
    return placeNamed(widget, std::span<const ControlPlace>(Layout), name);
}

} // namespace

// Building the controls is not guarded, but setting up the start screen is, so a picture that
// fails to load is reported through the dialogs instead of leaving the constructor.
MainWindow::MainWindow(StudentInfo &student, WindowTable &windows, Dialogs &dialogs)
    : Form(dialogs), m_student(student), m_windows(windows)
{
    createControls();
    guarded(dialogs, [this] { setUpStartScreen(); });
}

void MainWindow::createControls()
{
    setWindowTitle(QStringLiteral("Лабораторная работа по теме: Структурная надёжность сети"));
    setBorder(FormBorder::Single);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setBackground(this, buttonFaceColour());

    // Created from the bottom up: later controls lie over earlier ones.
    // The start picture takes its place once it has its picture.
    m_startPicture = named(new PictureBox(this), "Image1");

    // Each picture shows its words; a screen reader is given the same words.
    const auto pictureButton = [this](std::string_view name, const QString &words) {
        // Placed from Layout by name; auto-size is then turned off.
        auto *button = placed(new PictureButton(this), name);
        button->setAutoSize(false);
        button->setAccessibleName(words);
        return button;
    };
    m_startButton = pictureButton("Image2", QStringLiteral("Начать работу"));
    m_aboutButton = pictureButton("Image3", QStringLiteral("О программе"));
    m_exitButton = pictureButton("Image4", QStringLiteral("Выход"));

    m_surnameCaption = new QLabel(QStringLiteral("Введите фамилию:"), this);
    m_groupCaption = new QLabel(QStringLiteral("Введите группу:"), this);
    m_surnameField = new QLineEdit(this);
    m_groupField = new QLineEdit(this);
    for (QWidget *widget : Widgets{m_surnameCaption, m_groupCaption, m_surnameField, m_groupField})
        widget->setFont(registrationFont());
    setTextColour(m_surnameCaption, Black);
    setTextColour(m_groupCaption, Black);
    placed(m_surnameCaption, "Label7");
    placed(m_groupCaption, "Label8");
    placed(m_surnameField, "Edit1");
    placed(m_groupField, "Edit2");
    tieCaption(*m_surnameCaption, *m_surnameField);
    tieCaption(*m_groupCaption, *m_groupField);

    m_continueButton = pictureButton("Image7", QStringLiteral("Продолжить"));

    m_menu = new QGroupBox(QStringLiteral("Меню"), this);
    m_menu->setFont(
        designFont(QStringLiteral("Trebuchet MS"), 13, FontUnit::Points, {.bold = true}));
    placed(m_menu, "GroupBox1");
    // Addresses of the member fields, so that the loop below can fill each named entry in design
    // order.
    const std::array<MenuLabel **, 6> entries{&m_basicsEntry, &m_theoryEntry, &m_guidelinesEntry,
                                              &m_quizEntry,   &m_workEntry,   &m_exitEntry};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry &entry = MenuEntries[i];
        auto *label = new MenuLabel(QString::fromUtf16(entry.caption), m_menu);
        label->setAlignment(entry.alignment);
        label->setBackground(entry.silver ? Silver : White);
        // The design name is built from the index. For i = 4 it is "Label5", placed at 512,24
        // inside GroupBox1 with the "Выполнение работы" caption.
        placed(label, "Label" + std::to_string(i + 1));
        *entries[i] = label;
    }

    // A windowed control in the design: wherever it lies, it covers the rest.
    m_documentPane = placed(new DocumentPane(this), "WebBrowser1");
    m_documentPane->setAccessibleName(QStringLiteral("Текст раздела"));

    // Reading order: the start screen's buttons left to right, the
    // registration top down, the menu left to right, then the page.
    QWidget *const order[] = {m_startButton,     m_aboutButton,    m_exitButton,  m_surnameField,
                              m_groupField,      m_continueButton, m_basicsEntry, m_theoryEntry,
                              m_guidelinesEntry, m_quizEntry,      m_workEntry,   m_exitEntry,
                              m_documentPane};
    // Chains neighbours pairwise: 13 widgets give 12 setTabOrder calls, from the start button
    // through to the document pane.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    Dialogs &boxes = dialogs();
    connectGuarded(m_startButton, &PictureButton::clicked, this, boxes,
                   [this] { showRegistration(); });
    connectGuarded(m_aboutButton, &PictureButton::clicked, this, boxes, [this] { showAbout(); });
    connectGuarded(m_exitButton, &PictureButton::clicked, this, boxes, [this] { quit(); });
    connectGuarded(m_continueButton, &PictureButton::clicked, this, boxes,
                   [this] { registerStudent(); });
    // Enter in a field of the registration goes on as "Продолжить" does.
    for (QLineEdit *field : {m_surnameField, m_groupField})
        connectGuarded(field, &QLineEdit::returnPressed, this, boxes,
                       [this] { registerStudent(); });

    using Handler = void (MainWindow::*)();
    // Same order as MenuEntries and entries. For example, i = 3 ties the "Тест" label to openQuiz
    // with entry number 4.
    const std::array<Handler, 6> choices{&MainWindow::showBasics,     &MainWindow::showTheory,
                                         &MainWindow::showGuidelines, &MainWindow::openQuiz,
                                         &MainWindow::openWork,       &MainWindow::quit};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        MenuLabel *label = *entries[i];
        const Handler choose = choices[i];
        // The 1-based entry number used by menuEntry and compared with MenuSelection.
        const int n = static_cast<int>(i) + 1;
        connectGuarded(label, &MenuLabel::clicked, this, boxes,
                       [this, choose] { (this->*choose)(); });
        connectGuarded(label, &MenuLabel::entered, this, boxes,
                       [this, n] { pointerEntersEntry(n); });
        connectGuarded(label, &MenuLabel::left, this, boxes, [this, n] { pointerLeavesEntry(n); });
    }

    // The built-in pictures of the buttons; a damaged one leaves its button
    // empty and the window goes on.
    guarded(boxes, [this] {
        m_startButton->setPicture(loadScreenPicture(QStringLiteral(":/buttons/start.png")));
        m_aboutButton->setPicture(loadScreenPicture(QStringLiteral(":/buttons/about.png")));
        m_exitButton->setPicture(loadScreenPicture(QStringLiteral(":/buttons/exit.png")));
        m_continueButton->setPicture(loadScreenPicture(QStringLiteral(":/buttons/continue.png")));
    });
}

void MainWindow::setUpStartScreen()
{
    setOuterSize(800, 600);
    centreOnScreen();
    // No entry counts as chosen, so every entry except "Выход" can light up under the pointer.
    MenuSelection = 0;
    for (QWidget *widget :
         Widgets{m_surnameCaption, m_groupCaption, m_surnameField, m_groupField, m_menu})
        setShown(widget, false);
    m_documentPane->setEnabled(false);
    setShown(m_continueButton, false);
    m_startButton->setFocus();
    // The picture is loaded first and only then placed by its Layout entry, which has -1 sizes.
    m_startPicture->setPicture(loadScreenPicture(QStringLiteral(":/pictures/start.png")));
    placeControl(m_startPicture, Layout, "Image1");
    m_startPicture->update();
}

QRect MainWindow::expandedPaneGeometry() const
{
    // The pane starts just below the menu group: 8 + 65 = 73. With an outer height of 600 its
    // height is 600 - (73 + 25) = 502.
    const int top = m_menu->y() + m_menu->height();
    // The design's width (outer less 3) would reach 5 px past the client
    // area and cut off the pane's scroll bar; the pane ends at its edge.
    return {0, top, width(), outerSize().height() - (top + 25)};
}

// Swaps the start picture and buttons for the registration fields and "Продолжить"; the menu stays
// hidden until registration succeeds.
void MainWindow::showRegistration()
{
    for (QWidget *widget : Widgets{m_startPicture, m_startButton, m_aboutButton, m_exitButton})
        setShown(widget, false);
    for (QWidget *widget :
         Widgets{m_surnameCaption, m_groupCaption, m_surnameField, m_groupField, m_continueButton})
        setShown(widget, true);
    m_surnameField->setFocus();
}

void MainWindow::showAbout()
{
    // The main window is disabled as well as hidden before the about window comes forward.
    setEnabled(false);
    hide();
    if (m_windows.aboutWindow != nullptr)
        m_windows.aboutWindow->bringToFront();
}

void MainWindow::quit()
{
    close();
}

// Both captions are recoloured on every attempt, so a field filled since the last try turns back
// to black.
void MainWindow::registerStudent()
{
    // Blanks are content: only a field without any character is empty.
    const bool surnameEmpty = m_surnameField->text().isEmpty();
    const bool groupEmpty = m_groupField->text().isEmpty();
    setTextColour(m_surnameCaption, surnameEmpty ? Red : Black);
    setTextColour(m_groupCaption, groupEmpty ? Red : Black);
    // The red caption, for a screen reader.
    const QString empty = QStringLiteral("Поле не заполнено");
    m_surnameField->setAccessibleDescription(surnameEmpty ? empty : QString());
    m_groupField->setAccessibleDescription(groupEmpty ? empty : QString());
    if (surnameEmpty || groupEmpty)
        return;
    // The student's data is written only once both fields hold at least one character.
    m_student.StudentSurname = m_surnameField->text();
    m_student.StudentGroup = m_groupField->text();
    for (QWidget *widget : Widgets{m_surnameCaption, m_groupCaption, m_surnameField, m_groupField})
        setShown(widget, false);
    setShown(m_menu, true);
    // The pane gets its full size here but stays disabled until a page is shown.
    m_documentPane->setGeometry(expandedPaneGeometry());
    // The keyboard goes on where the student goes on: in the menu.
    m_basicsEntry->setFocus(Qt::TabFocusReason);
}

// Maps n = 1..6 to the entries in menu order. std::array::at throws std::out_of_range for any
// other n.
MenuLabel *MainWindow::menuEntry(int n) const
{
    const std::array<MenuLabel *, 6> entries{m_basicsEntry, m_theoryEntry, m_guidelinesEntry,
                                             m_quizEntry,   m_workEntry,   m_exitEntry};
    return entries.at(static_cast<std::size_t>(n - 1));
}

void MainWindow::chooseEntry(int n)
{
    MenuSelection = n;
    // Stops at 5, so "Выход" keeps its own colour. With n = 0 all five entries turn white.
    for (int i = 1; i <= 5; ++i)
        menuEntry(i)->setBackground(i == n ? skyBlueColour() : White);
}

// The chosen entry keeps its sky blue under the pointer; "Выход" is never
// chosen and lights up red.
void MainWindow::pointerEntersEntry(int n)
{
    // "Выход" is recognised by pointer identity, not by number.
    if (menuEntry(n) == m_exitEntry)
        m_exitEntry->setBackground(Red);
    else if (MenuSelection != n)
        menuEntry(n)->setBackground(Aqua);
}

void MainWindow::pointerLeavesEntry(int n)
{
    // "Выход" returns to its resting silver; any other entry that is not chosen returns to white.
    if (menuEntry(n) == m_exitEntry)
        m_exitEntry->setBackground(Silver);
    else if (MenuSelection != n)
        menuEntry(n)->setBackground(White);
}

// The page path is relative to the current directory, with backslashes turned into slashes. For
// example, "/lab" + "\Texts\2.htm" becomes "/lab/Texts/2.htm".
void MainWindow::showDocument(int n, const QString &pagePath)
{
    chooseEntry(n);
    m_documentPane->setGeometry(expandedPaneGeometry());
    QString path = QDir::currentPath() + pagePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_documentPane->showPage(path);
    // Scrolling and the links between the pages need the pane's input.
    m_documentPane->setEnabled(true);
}

// Entry 1 shows 2.htm and entry 2 shows 1.htm.
void MainWindow::showBasics()
{
    showDocument(1, QStringLiteral("\\Texts\\2.htm"));
}
void MainWindow::showTheory()
{
    showDocument(2, QStringLiteral("\\Texts\\1.htm"));
}
void MainWindow::showGuidelines()
{
    showDocument(3, QStringLiteral("\\Texts\\metoda.htm"));
}

void MainWindow::openQuiz()
{
    chooseEntry(4);
    setShown(m_continueButton, false);
    // The pane keeps its position but shrinks to nothing and loses input, so the quiz window is
    // not covered.
    m_documentPane->setGeometry(m_documentPane->x(), m_documentPane->y(), 0, 0);
    m_documentPane->setEnabled(false);
    if (m_windows.quizWindow != nullptr)
        m_windows.quizWindow->bringToFront();
}

void MainWindow::openWork()
{
    chooseEntry(5);
    if (m_windows.workWindow != nullptr)
        m_windows.workWindow->bringToFront();
}

// Whether the close goes on is the answer from the warning box shown at 300,300.
bool MainWindow::formCloseQuery()
{
    return dialogs().warning(QStringLiteral("Все данные будут потеряны. Выйти?"), QPoint(300, 300));
}

void MainWindow::formClose()
{
    // Leaving the main window ends the program: every other window goes with it.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Only Form windows are hidden; other top-level widgets are passed over.
        if (widget != this && qobject_cast<Form *>(widget) != nullptr)
            widget->hide();
    }
}

} // namespace netrel
