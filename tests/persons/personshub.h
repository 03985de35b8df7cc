#pragma once
#include "cdatacollection.h"
#include "clighthub.h"
#include "cobjectlist.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QVariantList>
#include <QPointer>
#include <QString>

// A light hub that also hands out shared record lists and data collections
// by section, as the application hub does for the persons pages.
class CPersonsHub : public CLightHub
{
    Q_OBJECT
public:
    using CLightHub::CLightHub;

    CObjectList *object(const QString &section) const override { return lists.value(section); }
    CDataCollection *collection(const QString &section) const override { return collections.value(section); }

    // The face data stored in a hexadecimal JPEG photo, as the hub reads it.
    Q_INVOKABLE QString marker(const QString &source) const
    {
        QByteArray bytes = QByteArray::fromHex(source.toLatin1());
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "JPEG");
        const QImage image = reader.read();
        return image.isNull() ? QString() : image.text(QStringLiteral("mark"));
    }
    // The consent form pages asked for.
    Q_INVOKABLE void openAgreement(const QVariantMap &params) { agreements.append(params); }

    QVariantList agreements;
    QHash<QString, QPointer<CObjectList>> lists;
    QHash<QString, QPointer<CDataCollection>> collections;
};
