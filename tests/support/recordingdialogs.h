#pragma once

#include "ui/dialogs.h"

#include <deque>
#include <vector>

namespace netrel {

// One box a window asked for.
struct DialogCall
{
    enum class Kind
    {
        Message,
        Warning,
        Error,
        Question,
        SaveFile,
        OpenFile
    };

    Kind kind;
    QString text;
    QPoint position; // the warning box's top-left corner; (0, 0) for the others
    QString start;   // where a file dialog opened
    QString filter;  // a file dialog's file types
};

// Dialogs for tests: records every box in order and shows nothing. Warning
// boxes and questions are answered from a queue of preset answers, then with
// the default; file dialogs from a queue of file names, then cancelled.
class RecordingDialogs final : public Dialogs
{
public:
    explicit RecordingDialogs(bool defaultAnswer = true);

    void message(const QString &text) override;
    bool warning(const QString &text, QPoint topLeft) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    QString saveFileName(const QString &title, const QString &suggested,
                         const QString &filter) override;
    QString openFileName(const QString &title, const QString &folder,
                         const QString &filter) override;

    void queueAnswer(bool ok) { m_answers.push_back(ok); }
    void queueFileName(const QString &path) { m_fileNames.push_back(path); }
    void setDefaultAnswer(bool ok) { m_defaultAnswer = ok; }

    const std::vector<DialogCall> &calls() const { return m_calls; }
    // The texts of the boxes of one kind, in order.
    QStringList texts(DialogCall::Kind kind) const;
    void clear();

private:
    std::vector<DialogCall> m_calls;
    std::deque<bool> m_answers;
    std::deque<QString> m_fileNames;
    bool m_defaultAnswer;
};

} // namespace netrel
