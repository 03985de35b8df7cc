/*
 * Measures how long the delegate takes to paint one event queue row, first with its photo cache
 * off and then with it on. The main function fills a model with 30 made-up rows, each with its own
 * JPEG as hex text, and paintRows() paints them all onto one small image. The cache switch is
 * static, so each call of paintRows() sets it before it starts its timer.
 */
#include "ceventqueuedelegate.h"
#include "ceventsqueuemodel.h"
#include "cpeersectionstore.h"
#include "journalfixture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

const QStringList queueColumns { "id:Std", "period:Std", "type:Std", "direction:Std", "person:Persons",
    "post:Posts", "district:Districts", "channel:SkudChannels", "photo:Std", "entry_camera:Std", "exit_camera:Std",
    "history:Std", "category:Std" };

// A 640 x 480 JPEG with some detail, as hexadecimal text.
QString photoHex(int seed)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed + 1));
    QPainter painter(&image);
    // The image starts uninitialised, so the whole area is filled before the ellipses go on.
    painter.fillRect(image.rect(), QColor::fromHsv(seed * 11 % 360, 80, 200));
    for (int i = 0; i < 200; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(random.bounded(640), random.bounded(480), 20 + random.bounded(80), 20 + random.bounded(80));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return QString::fromLatin1(bytes.toHex());
}

// Milliseconds per row: every row painted `rounds` times onto one image.
double paintRows(CEventsQueueModel &model, int rounds, bool cache)
{
    CEventQueueDelegate::setPhotoCacheEnabled(cache);
    CEventQueueDelegate row;
    row.setModel(&model);
    row.setContentWidth(320);
    QImage image(320, 121, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        for (int number = 0; number < model.rowCount(); ++number) {
            row.setRow(number);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            row.paint(&painter);
        }
    }
    // The divisor is the number of paints, 5 rounds of 30 rows giving 150, so the model must hold
    // a row. Clearing the image is part of the time.
    return double(timer.nsecsElapsed()) / 1e6 / (rounds * model.rowCount());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    TRows rows;
    const QDateTime now = QDateTime::currentDateTime();
    // The person, post, district and channel columns take two values each, a key and its text, so
    // the 13 columns of queueColumns match 17 values here. Times run from 59 minutes ago for id 1
    // to 30 minutes ago for id 30.
    for (int id = 1; id <= 30; ++id)
        rows << QVector<QVariant> { id, now.addSecs(id * 60 - 3600), id % 41, id % 2, id, "Иванов Пётр Сергеевич", 2,
            "Охранник", 4, "Офис", 3, "Проходная", photoHex(id), 0, 0, "", 1 };
    CEventsQueueModel model(nullptr, 1, { { ":server", 1 }, { ":channels", "v3c," } });
    CObjectList::selectReply(model.object(), 1, true, headerOf(queueColumns), CPeerSectionStore::table(rows));
    std::printf("visor queue rows: %d rows of 640 x 480 JPEG photos, %d rounds\n", model.rowCount(), rounds);
    std::printf("  without the photo cache: %.3f ms per row\n", paintRows(model, rounds, false));
    paintRows(model, 1, true); // fills the cache
    std::printf("  with the photo cache:    %.3f ms per row\n", paintRows(model, rounds, true));
    return 0;
}
