#pragma once

#include "calc/uniformrandom.h"
#include "ui/form.h"

#include <QList>
#include <QString>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace netrel {

struct ExperimentStore;
struct WindowTable;
class PlanView;
class StringGrid;
class TransparentImage;

// The work window: the plan of the current experiment, the three inputs of
// a calculation, the matrix tables, the result chart, and the ways to the
// editor, the other experiments and the comparison.
class WorkWindow final : public Form
{
    Q_OBJECT

public:
    // `decimalSeparator` is the user's, chosen once at start-up.
    WorkWindow(ExperimentStore &store, WindowTable &windows, char decimalSeparator,
               Dialogs &dialogs, QWidget *parent = nullptr);

    // Handlers, one per user event.
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit2KeyPress();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void ComboBox1Change();
    // Experiment k chosen from elsewhere (the comparison window): the same
    // selection as one made in the experiment box.
    void selectExperiment(int k);
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button1Click();
    void Button7Click();
    void Button8Click();
    void Timer1Timer();

    // The generator of the trials; tests fix its seed.
    UniformRandom &random() { return m_random; }

    QLabel *Label1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    PlanView *Panel1 = nullptr;
    QLabel *Label12 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Label9 = nullptr;
    StringGrid *StringGrid4 = nullptr;
    QLabel *Label10 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button8 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *Label2 = nullptr;
    StringGrid *StringGrid1 = nullptr;
    StringGrid *StringGrid2 = nullptr;
    StringGrid *StringGrid3 = nullptr;
    StringGrid *StringGrid5 = nullptr;
    StringGrid *StringGrid6 = nullptr;
    StringGrid *StringGrid7 = nullptr;
    QFrame *Panel2 = nullptr;
    TransparentImage *Image11 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void formActivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void createControls();
    void createMatrixPanel();
    void setTabOrder();
    void connectHandlers();

    void filterDigits(QLineEdit *edit);
    void showMatrix(StringGrid *grid, const QString &title);
    void setCalculateLook(const QColor &colour, const QString &picture);

    // After a calculation or a change of experiment: the tables of its
    // results and its chart.
    void showResults(int e);

    ExperimentStore &m_store;
    WindowTable &m_windows;
    const char m_decimalSeparator;
    UniformRandom m_random;
    // The fields whose filter is running.
    QList<QLineEdit *> m_filtering;
    bool m_button4Pressed = false;
};

} // namespace netrel
