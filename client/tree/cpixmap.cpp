/*
 * Owns at most one picture and derives its URL from the pointer value.
 */
#include "cpixmap.h"

#include "picturepath.h"

CPixmap::CPixmap(QObject *parent)
    : QObject(parent)
{
}

CPixmap::~CPixmap()
{
    delete picture;
}

QString CPixmap::data() const
{
    if (!picture)
        return QString();
    return QStringLiteral("image://pixmap/") + QString::number(quintptr(picture));
}

void CPixmap::load(const QString &url)
{
    // Allocated while the old picture still lives, so its address, and with it the URL, differs.
    auto *loaded = new QPixmap(picturePath(url));
    delete picture;
    picture = loaded;
    emit dataChanged();
}

void CPixmap::clear()
{
    delete picture;
    picture = nullptr;
    emit dataChanged();
}
