/*
 * Shows a recording mark as one of three icons or as an empty image, and touches the image only
 * when the fact and reason pair differs from the last one given.
 */
#include "cvideoplayerrecordindicator.h"

#include <QtQuick/private/qquickimage_p.h>

CVideoPlayerRecordIndicator::CVideoPlayerRecordIndicator(QQuickItem *parent)
    : QQuickItem(parent)
    , image(new QQuickImage(this))
{
    setSize(QSizeF(40, 15));
    image->setPosition(QPointF(0, 0));
    image->setSize(QSizeF(40, 15));
}

QUrl CVideoPlayerRecordIndicator::source() const
{
    return image->source();
}

void CVideoPlayerRecordIndicator::setSign(bool newFact, int newReason)
{
    if (newFact == fact && newReason == reason)
        return;
    fact = newFact;
    reason = newReason;
    if (!fact) {
        image->setSource(QUrl());
        return;
    }
    // Reason 4 is shown as 1; an unknown reason keeps what is shown.
    static const char *const icons[] = { nullptr, "qrc:/Images/Icons/White/write_indicator_1.svg",
        "qrc:/Images/Icons/White/write_indicator_2.svg", "qrc:/Images/Icons/White/write_indicator_3.svg",
        "qrc:/Images/Icons/White/write_indicator_1.svg" };
    // Index 0 holds a null pointer and the table ends at 4, so this check has to change along with
    // the table.
    if (reason >= 1 && reason <= 4)
        image->setSource(QUrl(QString::fromLatin1(icons[reason])));
}
