#include "windows/mainwindow.h"

#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"
#include "ui/picturebutton.h"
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

struct MenuEntry
{
    const char16_t *caption;
    Qt::Alignment alignment;
    bool silver;
};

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

QFont registrationFont()
{
    return designFont(QStringLiteral("Palatino Linotype"), 20);
}

} // namespace

MainWindow::MainWindow(StudentInfo &student, WindowTable &windows, Dialogs &dialogs)
    : Form(dialogs), m_student(student), m_windows(windows)
{
    createControls();
    guarded(dialogs, [this] { FormCreate(); });
}

void MainWindow::createControls()
{
    setWindowTitle(QStringLiteral("Лабораторная работа по теме: Структурная надёжность сети"));
    setBorder(FormBorder::Single);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setBackground(this, buttonFaceColour());

    // Created from the bottom up: later controls lie over earlier ones.
    Image1 = new PictureBox(this);

    const auto pictureButton = [this](std::string_view name) {
        auto *button = new PictureButton(this);
        placeControl(button, Layout, name);
        button->setAutoSize(false);
        return button;
    };
    Image2 = pictureButton("Image2");
    Image3 = pictureButton("Image3");
    Image4 = pictureButton("Image4");

    Label7 = new QLabel(QStringLiteral("Введите фамилию:"), this);
    Label8 = new QLabel(QStringLiteral("Введите группу:"), this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    for (QWidget *widget : Widgets{Label7, Label8, Edit1, Edit2})
        widget->setFont(registrationFont());
    setTextColour(Label7, Black);
    setTextColour(Label8, Black);
    placeControl(Label7, Layout, "Label7");
    placeControl(Label8, Layout, "Label8");
    placeControl(Edit1, Layout, "Edit1");
    placeControl(Edit2, Layout, "Edit2");

    Image7 = pictureButton("Image7");

    GroupBox1 = new QGroupBox(QStringLiteral("Меню"), this);
    GroupBox1->setFont(
        designFont(QStringLiteral("Trebuchet MS"), 13, FontUnit::Points, {.bold = true}));
    placeControl(GroupBox1, Layout, "GroupBox1");
    const std::array<MenuLabel **, 6> entries{&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry &entry = MenuEntries[i];
        auto *label = new MenuLabel(QString::fromUtf16(entry.caption), GroupBox1);
        label->setAlignment(entry.alignment);
        label->setBackground(entry.silver ? Silver : White);
        placeControl(label, Layout, "Label" + std::to_string(i + 1));
        *entries[i] = label;
    }

    // A windowed control in the design: wherever it lies, it covers the rest.
    WebBrowser1 = new DocumentPane(this);
    placeControl(WebBrowser1, Layout, "WebBrowser1");

    setTabOrder(GroupBox1, WebBrowser1);
    setTabOrder(WebBrowser1, Edit1);
    setTabOrder(Edit1, Edit2);

    Dialogs &boxes = dialogs();
    connectGuarded(Image2, &PictureButton::clicked, this, boxes, [this] { Image2Click(); });
    connectGuarded(Image3, &PictureButton::clicked, this, boxes, [this] { Image3Click(); });
    connectGuarded(Image4, &PictureButton::clicked, this, boxes, [this] { Image4Click(); });
    connectGuarded(Image7, &PictureButton::clicked, this, boxes, [this] { Image7Click(); });

    using Handler = void (MainWindow::*)();
    struct EntryHandlers
    {
        Handler click;
        Handler enter;
        Handler leave;
    };
    const std::array<EntryHandlers, 6> handlers{{
        {&MainWindow::Label1Click, &MainWindow::Label1MouseEnter, &MainWindow::Label1MouseLeave},
        {&MainWindow::Label2Click, &MainWindow::Label2MouseEnter, &MainWindow::Label2MouseLeave},
        {&MainWindow::Label3Click, &MainWindow::Label3MouseEnter, &MainWindow::Label3MouseLeave},
        {&MainWindow::Label4Click, &MainWindow::Label4MouseEnter, &MainWindow::Label4MouseLeave},
        {&MainWindow::Label5Click, &MainWindow::Label5MouseEnter, &MainWindow::Label5MouseLeave},
        {&MainWindow::Label6Click, &MainWindow::Label6MouseEnter, &MainWindow::Label6MouseLeave},
    }};
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        MenuLabel *label = *entries[i];
        const EntryHandlers h = handlers[i];
        connectGuarded(label, &MenuLabel::clicked, this, boxes, [this, h] { (this->*h.click)(); });
        connectGuarded(label, &MenuLabel::entered, this, boxes, [this, h] { (this->*h.enter)(); });
        connectGuarded(label, &MenuLabel::left, this, boxes, [this, h] { (this->*h.leave)(); });
    }

    // The built-in pictures of the buttons; a damaged one leaves its button
    // empty and the window goes on.
    guarded(boxes, [this] {
        Image2->setPicture(loadPicture(QStringLiteral(":/buttons/start.png")));
        Image3->setPicture(loadPicture(QStringLiteral(":/buttons/about.png")));
        Image4->setPicture(loadPicture(QStringLiteral(":/buttons/exit.png")));
        Image7->setPicture(loadPicture(QStringLiteral(":/buttons/continue.png")));
    });
}

void MainWindow::FormCreate()
{
    setOuterSize(800, 600);
    centreOnScreen();
    MenuSelection = 0;
    for (QWidget *widget : Widgets{Label7, Label8, Edit1, Edit2, GroupBox1})
        setShown(widget, false);
    WebBrowser1->setEnabled(false);
    setShown(Image7, false);
    Image1->setPicture(loadPicture(QStringLiteral(":/pictures/start.png")));
    placeControl(Image1, Layout, "Image1");
    Image1->update();
}

QRect MainWindow::expandedPaneGeometry() const
{
    const int top = GroupBox1->y() + GroupBox1->height();
    // The design's width (outer less 3) would reach 5 px past the client
    // area and cut off the pane's scroll bar; the pane ends at its edge.
    return {0, top, width(), outerSize().height() - (top + 25)};
}

void MainWindow::Image2Click()
{
    for (QWidget *widget : Widgets{Image1, Image2, Image3, Image4})
        setShown(widget, false);
    for (QWidget *widget : Widgets{Label7, Label8, Edit1, Edit2, Image7})
        setShown(widget, true);
    Edit1->setFocus();
}

void MainWindow::Image3Click()
{
    setEnabled(false);
    hide();
    if (m_windows.aboutWindow != nullptr)
        m_windows.aboutWindow->bringToFront();
}

void MainWindow::Image4Click()
{
    close();
}

void MainWindow::Image7Click()
{
    // Blanks are content: only a field without any character is empty.
    const bool surnameEmpty = Edit1->text().isEmpty();
    const bool groupEmpty = Edit2->text().isEmpty();
    setTextColour(Label7, surnameEmpty ? Red : Black);
    setTextColour(Label8, groupEmpty ? Red : Black);
    if (surnameEmpty || groupEmpty)
        return;
    m_student.StudentSurname = Edit1->text();
    m_student.StudentGroup = Edit2->text();
    for (QWidget *widget : Widgets{Label7, Label8, Edit1, Edit2})
        setShown(widget, false);
    setShown(GroupBox1, true);
    WebBrowser1->setGeometry(expandedPaneGeometry());
}

MenuLabel *MainWindow::menuEntry(int n) const
{
    const std::array<MenuLabel *, 6> entries{Label1, Label2, Label3, Label4, Label5, Label6};
    return entries.at(static_cast<std::size_t>(n - 1));
}

void MainWindow::chooseEntry(int n)
{
    MenuSelection = n;
    for (int i = 1; i <= 5; ++i)
        menuEntry(i)->setBackground(i == n ? skyBlueColour() : White);
}

void MainWindow::entryEntered(int n)
{
    if (MenuSelection != n)
        menuEntry(n)->setBackground(Aqua);
}

void MainWindow::entryLeft(int n)
{
    if (MenuSelection != n)
        menuEntry(n)->setBackground(White);
}

void MainWindow::showDocument(int n, const QString &pagePath)
{
    chooseEntry(n);
    WebBrowser1->setGeometry(expandedPaneGeometry());
    QString path = QDir::currentPath() + pagePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    WebBrowser1->showPage(path);
    // Scrolling and the links between the pages need the pane's input.
    WebBrowser1->setEnabled(true);
}

void MainWindow::Label1Click()
{
    showDocument(1, QStringLiteral("\\Texts\\2.htm"));
}
void MainWindow::Label2Click()
{
    showDocument(2, QStringLiteral("\\Texts\\1.htm"));
}
void MainWindow::Label3Click()
{
    showDocument(3, QStringLiteral("\\Texts\\metoda.htm"));
}

void MainWindow::Label4Click()
{
    chooseEntry(4);
    setShown(Image7, false);
    WebBrowser1->setGeometry(WebBrowser1->x(), WebBrowser1->y(), 0, 0);
    WebBrowser1->setEnabled(false);
    if (m_windows.quizWindow != nullptr)
        m_windows.quizWindow->bringToFront();
}

void MainWindow::Label5Click()
{
    chooseEntry(5);
    if (m_windows.workWindow != nullptr)
        m_windows.workWindow->bringToFront();
}

void MainWindow::Label6Click()
{
    close();
}

void MainWindow::Label1MouseEnter()
{
    entryEntered(1);
}
void MainWindow::Label2MouseEnter()
{
    entryEntered(2);
}
void MainWindow::Label3MouseEnter()
{
    entryEntered(3);
}
void MainWindow::Label4MouseEnter()
{
    entryEntered(4);
}
void MainWindow::Label5MouseEnter()
{
    entryEntered(5);
}
void MainWindow::Label6MouseEnter()
{
    Label6->setBackground(Red);
}
void MainWindow::Label1MouseLeave()
{
    entryLeft(1);
}
void MainWindow::Label2MouseLeave()
{
    entryLeft(2);
}
void MainWindow::Label3MouseLeave()
{
    entryLeft(3);
}
void MainWindow::Label4MouseLeave()
{
    entryLeft(4);
}
void MainWindow::Label5MouseLeave()
{
    entryLeft(5);
}
void MainWindow::Label6MouseLeave()
{
    Label6->setBackground(Silver);
}

bool MainWindow::formCloseQuery()
{
    return dialogs().warning(QStringLiteral("Все данные будут потеряны. Выйти?"), QPoint(300, 300));
}

void MainWindow::formClose()
{
    // Leaving the main window ends the program: every other window goes with it.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != this && qobject_cast<Form *>(widget) != nullptr)
            widget->hide();
    }
}

} // namespace netrel
