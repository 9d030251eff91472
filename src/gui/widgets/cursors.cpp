#include "widgets/cursors.h"

#include <QPixmap>

namespace netrel {

namespace {

QCursor resourceCursor(const QString &path, int hotX, int hotY)
{
    const QPixmap pixmap(path);
    // The resources are built in; should one be missing the plan still shows
    // which pick is pending, with a cursor the platform always has.
    if (pixmap.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(pixmap, hotX, hotY);
}

} // namespace

QCursor addCursor()
{
    return resourceCursor(QStringLiteral(":/cursors/add.png"), 0, 0);
}

QCursor delCursor()
{
    return resourceCursor(QStringLiteral(":/cursors/del.png"), 2, 3);
}

} // namespace netrel
