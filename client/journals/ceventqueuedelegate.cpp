/*
 * Paints one row of the event queue with data pulled from the model at paint time; the item itself
 * keeps only the row number, the width and whether a date header is shown. A new model, a new row
 * or the model's updated signal settles the header and the height, then asks for a repaint. The
 * event type picks a table row that supplies the text, icon and colours together. Round photos and
 * tinted icons are kept in caches shared by the delegates, because decoding and tinting them at
 * each repaint would be slow.
 */
#include "ceventqueuedelegate.h"

#include "ceventsqueuemodel.h"
#include "croundedpixmap.h"
#include "journalslog.h"

#include <QBuffer>
#include <QCache>
#include <QHash>
#include <QImageReader>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

namespace {

// One event class as plain literals, so the table needs no construction at start-up. The text is
// an untranslated key, and the name becomes part of an icon file name in paint().
struct ClassRow
{
    const char *text;
    const char *name;
    const char *accent;
    const char *background;
};

// Types 1 to 41 in order.
const ClassRow classes[] = {
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Normal passage"), "Normal", "#4DBA77", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Regime violation"), "Regime", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Unknown key"), "Unknown", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Operator opening"), "Operator", "#4DBA77", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Exit button opening"), "Button", "#4DBA77", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Door is left open"), "LeftOpen", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Door cracked"), "Cracked", "#996633", "#FFDAD9" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Door blocked"), "Blocked", "#996633", "#FFDAD9" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Antipassback"), "Antipassback", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Script work"), "Script", "#4DBA77", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Pass in block mode"), "Blocked", "#B8623D", "#F7F8FC" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Replacing the device"), "Script", "#B8623D", "#F7F8FC" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Opening the device"), "Script", "#B8623D", "#F7F8FC" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Pass without confirmation of rights"), "Normal", "#B8623D", "#F7F8FC" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Pass an archive employee"), "Unknown", "#BA704D", "#F7F8FC" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "The normal mode is set"), "Normal", "#4DBA77", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "The block mode is set"), "Blocked", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "The open mode is set"), "LeftOpen", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Passing an outsider"), "Outsider", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Authorization without passage"), "Auth", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Deny to enter by area owner"), "NonePass", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Attempt to enter a locked door"), "NonePass", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Malfunction detected"), "Malfunction", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Malfunction fixed"), "MalfunctionFixed", "#4DBA77", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Fire alarm"), "Fire", "#996633", "#FFDAD9" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Sabotage"), "Sabotage", "#996633", "#FFDAD9" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "High temperature"), "HighTemperature", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Device online"), "MalfunctionFixed", "#4DBA77", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Device offline"), "Malfunction", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Pass in the car"), "Car", "#339966", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Access permitted"), "Normal", "#339966", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Pass not completed"), "Regime", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Lock open"), "Normal", "#339966", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Lock closed"), "Normal", "#339966", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Door open"), "Normal", "#339966", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Door closed"), "Normal", "#339966", "#EBFFF3" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Device cracked canceling"), "Cracked", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Fire alarm canceling"), "Fire", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Sabotage canceling"), "Sabotage", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Operator opening refused"), "Operator", "#BA704D", "#FAEEE8" },
    { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Exit button opening refused"), "Button", "#BA704D", "#FAEEE8" },
};
const ClassRow unknownClass { QT_TRANSLATE_NOOP("CEventQueueDelegate", "Unknow event"), "Unknown", "#A5ABBD",
    "#F7F8FC" };

const char *const entryText = QT_TRANSLATE_NOOP("CEventQueueDelegate", "Entry");
const char *const exitText = QT_TRANSLATE_NOOP("CEventQueueDelegate", "Exit");

const QString placeholderPath = QStringLiteral(":/Images/Icons/Grey/character.svg");
const QString iconsPath = QStringLiteral(":/Images/Icons/White/");
const QColor lineColour(QStringLiteral("#E3E6ED"));
// The two heights differ by 20, the height of the date band that paint() draws; a change to one of
// the three needs the others changed too.
const int plainHeight = 101;
const int headerHeight = 121;

// Decoded round photos shared by every row, by event id; the photo text
// (shared with the record, so mostly compared by its data) tells a changed
// photo of the same event.
struct CachedPhoto
{
    QString text;
    // Side in device pixels the photo was decoded for. A window with another pixel ratio asks for
    // another side, and the entry then no longer matches.
    int side;
    QImage round;
};

// The picture of the image file's bytes, decoded no larger than needed for
// its smaller side to cover `side` pixels (a JPEG is so decoded at a fraction
// of its size, which costs a fraction of the time).
QImage decodedAtLeast(const QByteArray &bytes, int side)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Reads the size from the image header without decoding the pixels. When the format cannot
    // tell it, the size is -1 by -1, the test below fails and the picture is read unscaled.
    const QSize full = reader.size();
    const int smaller = qMin(full.width(), full.height());
    // Rounding up keeps the smaller side from falling below the wanted one: 400 by 300 with side
    // 62 becomes 83 by 62. Smaller pictures are never enlarged here.
    if (smaller > side && side > 0)
        reader.setScaledSize(QSize(int(std::ceil(qreal(full.width()) * side / smaller)),
            int(std::ceil(qreal(full.height()) * side / smaller))));
    return reader.read();
}

// Tinted icons by path, colour and size: every row paints the same few.
QHash<QString, QImage> &tintedIcons()
{
    static QHash<QString, QImage> icons;
    return icons;
}
QCache<qint64, CachedPhoto> &photoCache()
{
    // A visor paints about eight rows at a time: this covers the rows in view
    // of a few visors. Each entry holds the photo's text too (tens of
    // kilobytes), so more would keep the photos of events gone from the queues.
    static QCache<qint64, CachedPhoto> cache(32);
    return cache;
}
bool photoCacheOn = true;

QString translated(const char *text)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP entries above, otherwise the lookup
    // finds nothing and the English key is shown.
    return QCoreApplication::translate("CEventQueueDelegate", text);
}

} // namespace

CEventQueueDelegate::CEventQueueDelegate(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , widthPainted(width())
{
    setHeight(plainHeight);
}

CEventQueueDelegate::EventClass CEventQueueDelegate::eventClass(int type)
{
    // Types count from 1 and the table from 0, so type 1 reads classes[0] and type 41 the last
    // row. 0, negative numbers and 42 fall to unknownClass. The upper bound follows the table's
    // length, so a new type needs only a new row at the end; inserting one in the middle would
    // shift the types after it.
    const bool known = type >= 1 && type <= int(sizeof(classes) / sizeof(classes[0]));
    const ClassRow &row = known ? classes[type - 1] : unknownClass;
    // The text is handed on untranslated and points to a static literal, so it stays valid for the
    // life of the program. paint() translates it at each repaint and so follows a change of
    // language.
    return { row.text, QString::fromLatin1(row.name), QColor(QLatin1String(row.accent)),
        QColor(QLatin1String(row.background)) };
}

void CEventQueueDelegate::setModel(CEventsQueueModel *model)
{
    // Null is ignored, so the setter cannot detach a model. The pointer becomes null by itself
    // when the model is destroyed, and that is why the other methods test it.
    if (!model || model == queue.data())
        return;
    // Without this the former model would go on repainting and resizing this row.
    if (queue)
        disconnect(queue.data(), nullptr, this, nullptr);
    queue = model;
    // The mark is read straight from the model here, while headerWanted() grants row 0 a header
    // even without a mark.
    header = model->itemViewDate(rowNumber);
    setHeight(header ? headerHeight : plainHeight);
    update();
    connect(model, &CObjectModel::updated, this, &CEventQueueDelegate::onModelUpdated);
    emit modelChanged();
}

void CEventQueueDelegate::setRow(int row)
{
    // The row number starts at 0, so setting 0 on a new delegate does nothing and emits no signal.
    if (row < 0 || row == rowNumber)
        return;
    rowNumber = row;
    // Handlers of this signal run before the header and the height are brought up to date for the
    // new row.
    emit rowChanged();
    applyHeader(headerWanted());
}

void CEventQueueDelegate::setContentWidth(qreal width)
{
    if (qFuzzyCompare(width, widthPainted))
        return;
    widthPainted = width;
    update();
    emit contentWidthChanged();
}

bool CEventQueueDelegate::headerWanted() const
{
    // The first row has a header whatever the model says, even with no model set.
    if (rowNumber == 0)
        return true;
    return queue && queue->itemViewDate(rowNumber);
}

void CEventQueueDelegate::onModelUpdated()
{
    if (!queue)
        return;
    // The pointer is the same, but the signal makes QML bindings that read through the model
    // evaluate again.
    emit modelChanged();
    applyHeader(headerWanted());
}

void CEventQueueDelegate::updateY()
{
    applyHeader(headerWanted());
}

void CEventQueueDelegate::applyHeader(bool shown)
{
    // The height is touched only when the header appears or goes, which spares the view a new
    // layout. The repaint below is asked for in either case, because the row's record may have
    // changed while its header stayed.
    if (shown != header) {
        header = shown;
        setHeight(header ? headerHeight : plainHeight);
    }
    update();
}

QImage CEventQueueDelegate::roundPhoto(const QImage &image)
{
    return roundPicture(image);
}

QImage CEventQueueDelegate::tintedIcon(const QString &path, const QColor &colour, const QSize &size)
{
    // The key must hold everything that affects the result, here also the colour's alpha through
    // HexArgb. An input added to makeTintedIcon() but not to the key would return icons made for
    // other values.
    const QString key = path + QLatin1Char('|') + colour.name(QColor::HexArgb) + QLatin1Char('|')
        + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
    QHash<QString, QImage> &icons = tintedIcons();
    const auto known = icons.constFind(key);
    if (known != icons.constEnd())
        return known.value();
    // A crude bound on memory: past 512 entries the whole map is dropped and the icons in use are
    // made again as they are painted.
    if (icons.size() > 512)
        icons.clear();
    const QImage made = makeTintedIcon(path, colour, size);
    // Null images are stored as well, so an icon that failed to load is not read again at each
    // repaint.
    icons.insert(key, made);
    return made;
}

QImage CEventQueueDelegate::makeTintedIcon(const QString &path, const QColor &colour, const QSize &size)
{
    // With 32 bits a pixel the scan lines below can be read as QRgb. Converting a null image gives
    // a null image, so one test afterwards covers a file that failed to load.
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull() || size.isEmpty())
        return QImage();
    QImage filled(icon.size(), QImage::Format_ARGB32);
    const QRgb tint = colour.rgba();
    for (int y = 0; y < icon.height(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(icon.constScanLine(y));
        QRgb *to = reinterpret_cast<QRgb *>(filled.scanLine(y));
        // Only the shape is taken from the icon: a half-transparent pixel gets the full tint,
        // alpha included. Soft edges come back from the smooth scaling, which is why the filling
        // goes first.
        for (int x = 0; x < icon.width(); ++x)
            to[x] = qAlpha(from[x]) == 0 ? 0 : tint;
    }
    const QImage scaled = filled.scaledToWidth(size.width(), Qt::SmoothTransformation);
    // A tall icon is cut equally at top and bottom: 24 by 48 for a 12 by 12 target scales to 12 by
    // 24, top is 6, and the middle 12 lines stay. A wide or square icon is drawn from the top
    // edge.
    const int top = scaled.height() > scaled.width() ? (scaled.height() - size.height()) / 2 : 0;
    QImage piece(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the icon may not cover the whole piece.
    piece.fill(Qt::transparent);
    QPainter painter(&piece);
    painter.drawImage(QPoint(0, -top), scaled);
    return piece;
}

void CEventQueueDelegate::setPhotoCacheEnabled(bool enabled)
{
    photoCacheOn = enabled;
    // Switching off also releases the photos already held, so switching on again starts with an
    // empty cache.
    if (!enabled)
        photoCache().clear();
}

QImage CEventQueueDelegate::rowPhoto(CEventsQueueModel *model) const
{
    const QString text = model->itemPicture(rowNumber);
    // The server takes the upper 32 bits and the event id the lower ones, so equal ids of two
    // servers stay apart: server 2 with id 5 gives 8589934597. The cast to quint32 keeps a
    // negative id from spreading its sign over the server's half.
    const qint64 key = (qint64(model->server()) << 32) | quint32(model->itemId(rowNumber));
    // Painted 62 pixels wide, in the window's device pixels.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // A pixel ratio of 1.5 gives 93 pixels. Before the item is in a window the ratio counts as 1.
    const int side = int(std::ceil(62 * qMax<qreal>(1.0, ratio)));
    // Rows without a photo bypass the cache, so they load and round the placeholder at each
    // repaint.
    if (photoCacheOn && !text.isEmpty()) {
        const CachedPhoto *cached = photoCache().object(key);
        // Equal data pointers mean the two strings share one buffer, which settles the comparison
        // without reading a long text. The full comparison runs only when the buffers differ.
        if (cached && cached->side == side && (cached->text.constData() == text.constData() || cached->text == text))
            return cached->round;
    }
    QImage photo = decodedAtLeast(QByteArray::fromHex(text.toLatin1()), side);
    // Stands in for an absent photo as well as for bytes that cannot be decoded. In the second
    // case the placeholder is cached under the bad text, so the failed decoding is not repeated
    // while the entry lasts.
    if (photo.width() <= 0 || photo.height() <= 0)
        photo = QImage(placeholderPath);
    QImage round = roundPhoto(photo);
    // The cache owns the new entry and deletes it on eviction; inserting under the same key
    // replaces the older photo of the event. The returned image shares its pixels and outlives the
    // entry.
    if (photoCacheOn && !text.isEmpty())
        photoCache().insert(key, new CachedPhoto { text, side, round });
    return round;
}

void CEventQueueDelegate::paint(QPainter *painter)
{
    CEventsQueueModel *model = queue.data();
    if (!model)
        return;
    // The layout below uses the content width set from outside, not the item's own width.
    const int w = int(widthPainted);
    const int h = int(height());
    int top = 0;
    painter->setPen(Qt::NoPen);
    if (header) {
        painter->fillRect(QRect(0, 0, w, 20), lineColour);
        painter->setPen(QColor(80, 80, 80));
        painter->drawText(QRect(10, 0, w, 20), Qt::AlignLeft | Qt::AlignVCenter, model->itemDate(rowNumber));
        top = 20;
    }
    const int type = model->itemType(rowNumber);
    const EventClass kind = eventClass(type);
    const QString eventText = translated(kind.text);
    qCDebug(lcJournals).noquote() << QStringLiteral("!!! ") + QString::number(type) + QLatin1Char(':') + eventText;
    // Only direction 1 counts as an entry; any other value, including 0 for a row without a
    // record, is shown as an exit.
    const bool entry = model->itemDirection(rowNumber) == 1;
    const QString directionIcon = entry ? QStringLiteral("Entry") : QStringLiteral("Exit");
    const QString directionText = translated(entry ? entryText : exitText);

    // Starts below the date band, so it does not paint over the header.
    painter->fillRect(QRect(0, top, w, h - top), kind.background);

    const QImage photo = rowPhoto(model);
    const QRect photoRect(10, top + 7, 62, 62);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kind.accent);
    // The disc reaches 2 pixels past the photo on each side. The round photo drawn over it leaves
    // that rim visible as the ring, so the order of the two matters.
    painter->drawEllipse(photoRect.adjusted(-2, -2, 2, 2));
    painter->setBrush(Qt::NoBrush);
    // The image may have more pixels than the rectangle has units, as on a high-density screen;
    // drawing into the rectangle scales it to 62 by 62.
    painter->drawImage(photoRect, photo);

    QFont nameFont = painter->font();
    nameFont.setPixelSize(13);
    painter->setFont(nameFont);
    const QString name = model->itemName(rowNumber);
    // Measures the wrapped name first, because the description is placed right under it. The 92 is
    // the left offset of 82 plus a margin of 10 at the right, and qMax() keeps the width positive
    // for a very narrow row. Measuring and drawing must use the same font, width and wrap flag, or
    // the description would overlap the name.
    const int nameHeight
        = QFontMetrics(nameFont).boundingRect(QRect(0, 0, qMax(1, w - 92), 10000), Qt::TextWordWrap, name).height();
    painter->setPen(QColor(30, 30, 30));
    painter->drawText(QRect(82, top + 7, w - 92, nameHeight), Qt::TextWordWrap, name);
    const int y = top + 7 + nameHeight;

    QFont small = painter->font();
    small.setPixelSize(10);
    painter->setFont(small);
    painter->setPen(QColor(100, 100, 100));
    painter->drawText(QRect(82, y, w - 82, 13), Qt::AlignLeft, model->itemDescription(rowNumber));

    // The three lines hang from the bottom edge, 13 pixels apart: with a height of 101 they start
    // at 55, 68 and 81. They thus keep their places whatever the length of the name.
    const QSize iconSize(12, 12);
    painter->drawImage(QPoint(82, h - 46), tintedIcon(iconsPath + QStringLiteral("Controllers.svg"), kind.accent, iconSize));
    // The class name completes the path: type 1 gives "EventNormal.svg" in the white icons folder.
    // A new name in the table therefore needs an icon file with that name.
    painter->drawImage(
        QPoint(82, h - 33), tintedIcon(iconsPath + QStringLiteral("Event") + kind.name + QStringLiteral(".svg"), kind.accent, iconSize));
    painter->drawImage(
        QPoint(82, h - 20), tintedIcon(iconsPath + directionIcon + QStringLiteral(".svg"), kind.accent, iconSize));

    painter->drawText(QRect(97, h - 46, w - 82, 12), Qt::AlignLeft, model->itemChannel(rowNumber));
    painter->drawText(QRect(97, h - 33, w - 82, 12), Qt::AlignLeft, eventText);
    painter->drawText(QRect(97, h - 20, w - 82, 12), Qt::AlignLeft, directionText);
    QFont bold = small;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(QColor(30, 30, 30));
    // The time shares the bottom line with the direction and ends at 97 + w - 116, that is 19
    // pixels from the right edge.
    painter->drawText(QRect(97, h - 20, w - 116, 12), Qt::AlignRight, model->itemTime(rowNumber));
    painter->setPen(Qt::NoPen);
    painter->fillRect(QRect(0, h - 1, w, 1), lineColour);
}
