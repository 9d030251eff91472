#pragma once

#include <QTextBrowser>

namespace netrel {

// The pane in which the main window shows the course pages. It follows links
// between the pages of the folder it was pointed at and nothing else; a page
// that does not exist is replaced by a short notice.
class DocumentPane final : public QTextBrowser
{
    Q_OBJECT

public:
    explicit DocumentPane(QWidget *parent = nullptr);

    // Shows a local HTML file given as a plain path. Links are then followed
    // only to files in the same folder or below it.
    void showPage(const QString &path);

    // The file last asked for, existing or not.
    QString pageLocation() const { return m_location; }

    static QString missingPageText(const QString &path);

private:
    void followLink(const QUrl &link);
    void load(const QUrl &target);
    bool insidePagesFolder(const QString &path) const;

    QString m_location;
    QString m_pagesFolder;
};

} // namespace netrel
