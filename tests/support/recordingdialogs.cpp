/*
 * Records each dialog request as a DialogCall and answers it from preset queues. Warnings and
 * questions draw from one shared answer queue, and save and open dialogs from one shared file-name
 * queue. A test therefore queues answers in the order the window asks for them, whatever their
 * kind.
 */
#include "recordingdialogs.h"

#include <QStringList>

namespace netrel {

RecordingDialogs::RecordingDialogs(bool defaultAnswer) : m_defaultAnswer(defaultAnswer) {}

void RecordingDialogs::message(const QString &text)
{
    // Boxes without a position keep (0, 0), with empty start and filter.
    m_calls.push_back({DialogCall::Kind::Message, text, QPoint(), QString(), QString()});
}

bool RecordingDialogs::warning(const QString &text, QPoint topLeft)
{
    m_calls.push_back({DialogCall::Kind::Warning, text, topLeft, QString(), QString()});
    // Once the queue is empty, every further warning or question gets m_defaultAnswer.
    if (m_answers.empty())
        return m_defaultAnswer;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void RecordingDialogs::error(const QString &text)
{
    m_calls.push_back({DialogCall::Kind::Error, text, QPoint(), QString(), QString()});
}

bool RecordingDialogs::question(const QString &text)
{
    m_calls.push_back({DialogCall::Kind::Question, text, QPoint(), QString(), QString()});
    if (m_answers.empty())
        return m_defaultAnswer;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

namespace {

QString nextName(std::deque<QString> &names)
{
    // An empty name is the cancelled dialog's answer.
    if (names.empty())
        return {};
    QString name = names.front();
    names.pop_front();
    return name;
}

} // namespace

QString RecordingDialogs::saveFileName(const QString &title, const QString &suggested,
                                       const QString &filter)
{
    m_calls.push_back({DialogCall::Kind::SaveFile, title, QPoint(), suggested, filter});
    return nextName(m_fileNames);
}

QString RecordingDialogs::openFileName(const QString &title, const QString &folder,
                                       const QString &filter)
{
    m_calls.push_back({DialogCall::Kind::OpenFile, title, QPoint(), folder, filter});
    return nextName(m_fileNames);
}

QStringList RecordingDialogs::texts(DialogCall::Kind kind) const
{
    QStringList result;
    for (const DialogCall &call : m_calls) {
        if (call.kind == kind)
            result.append(call.text);
    }
    return result;
}

void RecordingDialogs::clear()
{
    // The default answer set by the constructor or setDefaultAnswer survives clear().
    m_calls.clear();
    m_answers.clear();
    m_fileNames.clear();
}

} // namespace netrel
