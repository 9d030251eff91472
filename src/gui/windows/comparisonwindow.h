#pragma once

#include "ui/form.h"

class QFrame;
class QImage;
class QLabel;
class QPushButton;

namespace netrel {

struct ExperimentStore;
struct WindowTable;
class TransparentImage;

// The comparison window: one quadrant per experiment with its inputs and
// result chart. The work window fills it; "Изменить" goes back to the work
// window with that experiment selected.
class ComparisonWindow final : public Form
{
    Q_OBJECT

public:
    // `decimalSeparator` is the user's, chosen once at start-up.
    ComparisonWindow(ExperimentStore &store, WindowTable &windows, char decimalSeparator,
                     Dialogs &dialogs, QWidget *parent = nullptr);

    // The charts and headers of every performed experiment, brought to front.
    void showExperiments();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // Quadrant k (1..4) by its parts.
    QLabel *chartPanel(int k) const;
    QFrame *headerPanel(int k) const;
    TransparentImage *chartImage(int k) const;
    QLabel *titleLabel(int k) const;
    QLabel *coefficientLabel(int k) const;
    QLabel *trialsLabel(int k) const;
    QLabel *rankLabel(int k) const;
    QPushButton *changeButton(int k) const;

    QFrame *Bevel1 = nullptr;
    QFrame *Bevel2 = nullptr;
    // Chart panels, with their "not performed" captions.
    QLabel *Panel1 = nullptr;
    QLabel *Panel2 = nullptr;
    QLabel *Panel3 = nullptr;
    QLabel *Panel4 = nullptr;
    // Header panels.
    QFrame *Panel5 = nullptr;
    QFrame *Panel6 = nullptr;
    QFrame *Panel7 = nullptr;
    QFrame *Panel8 = nullptr;
    TransparentImage *Image1 = nullptr;
    TransparentImage *Image2 = nullptr;
    TransparentImage *Image3 = nullptr;
    TransparentImage *Image4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

private:
    void FormCreate();
    void createQuadrant(int k, const QImage &emptyChart);
    void selectExperiment(int k);

    ExperimentStore &m_store;
    WindowTable &m_windows;
    const char m_decimalSeparator;
};

} // namespace netrel
