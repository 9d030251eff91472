#include "recordingdialogs.h"

#include <QStringList>

namespace netrel {

RecordingDialogs::RecordingDialogs(bool defaultAnswer) : m_defaultAnswer(defaultAnswer) {}

void RecordingDialogs::message(const QString &text)
{
    m_calls.push_back({DialogCall::Kind::Message, text, QPoint()});
}

bool RecordingDialogs::warning(const QString &text, QPoint topLeft)
{
    m_calls.push_back({DialogCall::Kind::Warning, text, topLeft});
    if (m_answers.empty())
        return m_defaultAnswer;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void RecordingDialogs::error(const QString &text)
{
    m_calls.push_back({DialogCall::Kind::Error, text, QPoint()});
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
    m_calls.clear();
    m_answers.clear();
}

} // namespace netrel
