#include "ui/qtdialogs.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace netrel {

namespace {

std::unique_ptr<QMessageBox> makeBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                     const QString &text)
{
    auto box = std::make_unique<QMessageBox>(icon, title, text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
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
