#pragma once

#include <QDir>
#include <QString>

// Sets the current directory for one test and restores it afterwards: the
// windows read their pages and pictures from wherever the program runs.
class WorkingFolder final
{
public:
    explicit WorkingFolder(const QString &path) : m_saved(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~WorkingFolder() { QDir::setCurrent(m_saved); }

    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

private:
    QString m_saved;
};
