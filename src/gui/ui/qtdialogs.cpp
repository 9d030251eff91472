#include "ui/qtdialogs.h"

#include "ui/accessibleinterface.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace netrel {

namespace {

// A box is an alert to a screen reader, which then reads it whole: its title
// as the name, every line of its text as the description (a reader that
// speaks only the focused button would otherwise leave the text unread).
class MessageBoxAccessible final : public QAccessibleWidget
{
public:
    explicit MessageBoxAccessible(QMessageBox *box)
        : QAccessibleWidget(box, QAccessible::AlertMessage)
    {}
};

void makeReadable(QMessageBox &box, const QString &title, const QString &text)
{
    useAccessibleInterface<QMessageBox, MessageBoxAccessible>();
    box.setAccessibleName(title);
    box.setAccessibleDescription(text);
}

std::unique_ptr<QMessageBox> makeBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                     const QString &text)
{
    auto box = std::make_unique<QMessageBox>(icon, title, text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    makeReadable(*box, title, text);
    return box;
}

// Set on the boxes themselves: as Qt's display name it would be appended
// to every window caption.
QString applicationTitle()
{
    return QStringLiteral("Структурная надёжность сети");
}

} // namespace

QtDialogs::QtDialogs(QWidget *parent) : m_parent(parent) {}

std::unique_ptr<QMessageBox> QtDialogs::makeMessageBox(const QString &text) const
{
    return makeBox(m_parent, QMessageBox::NoIcon, applicationTitle(), text);
}

std::unique_ptr<QMessageBox> QtDialogs::makeWarningBox(const QString &text, QPoint topLeft) const
{
    auto box = makeBox(m_parent, QMessageBox::Warning, QStringLiteral("Предупреждение"), text);
    box->addButton(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box->setDefaultButton(QMessageBox::Ok);
    // Dismissing the box counts as Cancel.
    box->setEscapeButton(QMessageBox::Cancel);
    // An explicit move keeps Qt from centring the box over its parent; on a
    // platform with window frames move() places the frame's corner.
    box->move(topLeft);
    return box;
}

std::unique_ptr<QMessageBox> QtDialogs::makeErrorBox(const QString &text) const
{
    return makeBox(m_parent, QMessageBox::Critical, applicationTitle(), text);
}

std::unique_ptr<QMessageBox> QtDialogs::makeQuestionBox(const QString &text) const
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, applicationTitle(), text,
                                             QMessageBox::Yes | QMessageBox::No, m_parent);
    box->setTextFormat(Qt::PlainText);
    makeReadable(*box, applicationTitle(), text);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box->button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    // Losing work needs a deliberate Yes.
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QFileDialog> QtDialogs::makeFileDialog(const QString &title, const QString &start,
                                                       const QString &filter, bool forSaving) const
{
    auto dialog = std::make_unique<QFileDialog>(m_parent, title, start, filter);
    dialog->setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (forSaving) {
        // The suffix of the filter's first pattern, so that a typed name
        // without one still gets it.
        const qsizetype dot = filter.indexOf(QStringLiteral("*."));
        if (dot >= 0)
            dialog->setDefaultSuffix(filter.mid(dot + 2)
                                         .section(QLatin1Char(')'), 0, 0)
                                         .section(QLatin1Char(' '), 0, 0));
    }
    return dialog;
}

bool QtDialogs::question(const QString &text)
{
    return makeQuestionBox(text)->exec() == QMessageBox::Yes;
}

QString QtDialogs::saveFileName(const QString &title, const QString &suggested,
                                const QString &filter)
{
    auto dialog = makeFileDialog(title, suggested, filter, true);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles().value(0);
}

QString QtDialogs::openFileName(const QString &title, const QString &folder, const QString &filter)
{
    auto dialog = makeFileDialog(title, folder, filter, false);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles().value(0);
}

void QtDialogs::message(const QString &text)
{
    makeMessageBox(text)->exec();
}

bool QtDialogs::warning(const QString &text, QPoint topLeft)
{
    auto box = makeWarningBox(text, topLeft);
    return box->exec() == QMessageBox::Ok;
}

void QtDialogs::error(const QString &text)
{
    makeErrorBox(text)->exec();
}

} // namespace netrel
