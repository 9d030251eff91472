/*
 * Stands in for the program's message and file boxes without showing any. Every box passes through
 * record, which counts it, keeps its text for the failure log and now and then runs the while-open
 * callback. Warnings and questions draw their answer before recording, so the logged kind names
 * the answer given.
 */
#include "randomdialogs.h"

#include <cstdio>
#include <cstdlib>

namespace netrel {

namespace {
// Only the newest texts are kept; older ones are dropped from the front.
constexpr int RecentKept = 8;
}

RandomDialogs::RandomDialogs(std::uint32_t seed) : m_random(seed) {}

void RandomDialogs::record(const QString &kind, const QString &text)
{
    ++m_count;
    m_recent.push_back(kind + QStringLiteral(": ") + text.left(120));
    while (m_recent.size() > RecentKept)
        m_recent.pop_front();
    // A box waits for the user; the timers tick meanwhile. Boxes raised by
    // those ticks do not open further waits.
    if (m_whileOpen && m_depth == 0 && m_random() % 8 == 0) {
        // The depth counter makes boxes raised inside the callback skip this branch. Because &&
        // stops early, the generator is drawn only when a callback is set and no wait is open.
        ++m_depth;
        m_whileOpen();
        --m_depth;
    }
}

void RandomDialogs::message(const QString &text)
{
    record(QStringLiteral("message"), text);
}

bool RandomDialogs::warning(const QString &text, QPoint)
{
    const bool ok = m_random() % 2 == 0;
    record(ok ? QStringLiteral("warning (OK)") : QStringLiteral("warning (Cancel)"), text);
    return ok;
}

bool RandomDialogs::question(const QString &text)
{
    const bool yes = m_random() % 2 == 0;
    record(yes ? QStringLiteral("question (Yes)") : QStringLiteral("question (No)"), text);
    return yes;
}

QString RandomDialogs::saveFileName(const QString &title, const QString &, const QString &)
{
    record(QStringLiteral("save file (cancelled)"), title);
    return {};
}

QString RandomDialogs::openFileName(const QString &title, const QString &, const QString &)
{
    record(QStringLiteral("open file (cancelled)"), title);
    return {};
}

void RandomDialogs::error(const QString &text)
{
    ++m_errors;
    if (std::getenv("NETREL_RANDOM_SHOW_ERRORS") != nullptr)
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
    record(QStringLiteral("error"), text);
}

int RandomDialogs::takeCount()
{
    const int count = m_count;
    m_count = 0;
    return count;
}

} // namespace netrel
