/*
 * Strips the URL scheme from picture sources; mid(3) keeps the colon that starts Qt resource
 * paths.
 */
#include "picturepath.h"

#include <QUrl>

QString picturePath(const QString &source)
{
    if (source.startsWith(QLatin1String("qrc:")))
        return source.mid(3);
    if (source.startsWith(QLatin1String("file:")))
        return QUrl(source).toLocalFile();
    return source;
}
