#pragma once

#include "ui/dialogs.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QFileDialog;
class QMessageBox;

namespace netrel {

// The program's boxes, shown with QMessageBox. Each box runs its own event
// loop, so the windows' timers keep ticking while it waits.
class QtDialogs final : public Dialogs
{
public:
    explicit QtDialogs(QWidget *parent = nullptr);

    void message(const QString &text) override;
    bool warning(const QString &text, QPoint topLeft) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    QString saveFileName(const QString &title, const QString &suggested,
                         const QString &filter) override;
    QString openFileName(const QString &title, const QString &folder,
                         const QString &filter) override;

    // The boxes as they would be shown, without showing them; tests check
    // their texts, buttons and position through these.
    std::unique_ptr<QMessageBox> makeMessageBox(const QString &text) const;
    std::unique_ptr<QMessageBox> makeWarningBox(const QString &text, QPoint topLeft) const;
    std::unique_ptr<QMessageBox> makeErrorBox(const QString &text) const;
    std::unique_ptr<QMessageBox> makeQuestionBox(const QString &text) const;
    std::unique_ptr<QFileDialog> makeFileDialog(const QString &title, const QString &start,
                                                const QString &filter, bool forSaving) const;

private:
    QPointer<QWidget> m_parent;
};

} // namespace netrel
