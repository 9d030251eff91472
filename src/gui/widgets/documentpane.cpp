#include "widgets/documentpane.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QUrl>

namespace netrel {

DocumentPane::DocumentPane(QWidget *parent) : QTextBrowser(parent)
{
    // Links are checked first: the course pages lead nowhere outside their
    // folder, and a web address would only show an empty pane.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &DocumentPane::followLink);
    // A browser's usual page font, not the window's small dialog font; pages
    // that name their own fonts still get them.
    QFont pageFont(QStringLiteral("Times New Roman"), 12);
    pageFont.setStyleHint(QFont::Serif);
    setFont(pageFont);
}

QString DocumentPane::missingPageText(const QString &path)
{
    return QStringLiteral("Страница не найдена: ") + QDir::toNativeSeparators(path);
}

void DocumentPane::showPage(const QString &path)
{
    m_pagesFolder = QFileInfo(path).absolutePath();
    load(QUrl::fromLocalFile(path));
}

void DocumentPane::load(const QUrl &target)
{
    const QString path = target.toLocalFile();
    m_location = path;
    if (!QFileInfo(path).isFile()) {
        clearHistory();
        setPlainText(missingPageText(path));
        return;
    }
    // Setting the same source again would not read the file anew; every
    // choice of an entry shows the page as it is on disk.
    if (target == source())
        reload();
    else
        setSource(target);
}

bool DocumentPane::insidePagesFolder(const QString &path) const
{
    if (m_pagesFolder.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(m_pagesFolder) + QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(folder);
}

void DocumentPane::followLink(const QUrl &link)
{
    const QUrl target = source().resolved(link);
    if (!target.isLocalFile() || !insidePagesFolder(target.toLocalFile()))
        return;
    if (target.hasFragment() &&
        target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment)) {
        scrollToAnchor(target.fragment());
        return;
    }
    load(target);
}

} // namespace netrel
