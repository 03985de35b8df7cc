/*
 * Draws plan items by their kind along two ways. paint() serves the kinds that have a visual and
 * draws in the item's own coordinates from 0, 0; render() serves the canvases, where walls and
 * backgrounds are drawn and doors and windows cut openings, each at its place on the plan. Both
 * look the kind up in a table and do nothing for a kind not in it. Settings come from the item's
 * stored data with a fallback, sizes from its geometry. The helpers for photos, icons and
 * shortened texts are shared by the indicators.
 */
#include "cgraphicpainter.h"

#include "cgraphicarea.h"
#include "cgraphicareaindicator.h"
#include "cgraphicdoor.h"
#include "cgraphicgeometry.h"
#include "cgraphicimage.h"
#include "cgraphicitem.h"
#include "cgraphiclayout.h"
#include "cgraphicscene.h"
#include "cskudchannelscollection.h"
#include "cskudchannelscollectionitem.h"
#include "journalcodes.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace {

// The context under which the marked texts are looked up. It must be the one named in the marks,
// or translate() finds nothing and returns the key itself.
const char *const context = "QTranslator";
const char unknownPersonIcon[] = ":/Images/Icons/White/unknown_person.svg";

QString translated(const char *key)
{
    return QCoreApplication::translate(context, key);
}

QVariant value(const CGraphicItem *item, const char *key, const QVariant &fallback)
{
    const QVariant stored = item->data(QLatin1String(key));
    // The fallback stands in for a missing key only: a stored 0 or false is kept.
    return stored.isValid() ? stored : fallback;
}

QColor colorValue(const CGraphicItem *item, const char *fallback)
{
    return QColor(value(item, "color", QLatin1String(fallback)).toString());
}

QFont boldFont(int pointSize)
{
    QFont font;
    font.setWeight(75);
    // QFont takes only point sizes above zero, and callers derive the size from a height that may
    // be very small.
    font.setPointSize(qMax(1, pointSize));
    return font;
}

// The door's channels combined into one state.
struct SDoorState
{
    int state = 0;
    int lockState = 0;
    int lockMode = 0;
    int doorState = 0;
    bool enabled = false;
    bool alarm = false;
};

// Joins up to two channels by taking the highest value of each state and setting a flag if either
// channel sets it: lock states 1 and 2 give 2. The second channel counts only when the first id is
// above 0, and an id without a channel is skipped.
SDoorState doorState(CGraphicItem *item)
{
    SDoorState combined;
    const int first = value(item, "channelId", 0).toInt();
    CGraphicScene *scene = item->layout() ? item->layout()->scene() : nullptr;
    if (first > 0 && scene && scene->channelStates()) {
        CSkudChannelsCollection *states = scene->channelStates();
        for (int id : { first, value(item, "channelId2", 0).toInt() }) {
            const CSkudChannelsCollectionItem *channel = states->item(id);
            if (!channel)
                continue;
            combined.state = qMax(combined.state, channel->state());
            combined.lockState = qMax(combined.lockState, channel->lockState());
            combined.lockMode = qMax(combined.lockMode, channel->lockMode());
            combined.doorState = qMax(combined.doorState, channel->doorState());
            combined.enabled = combined.enabled || channel->isEnable();
            combined.alarm = combined.alarm || channel->isDefect() || channel->isCracked() || channel->isFire()
                || channel->isSabotage();
        }
    }
    const auto *door = qobject_cast<const CGraphicDoor *>(item);
    // A door opened in the view counts as open only while no channel reports a door state of its
    // own.
    if (combined.doorState == 0 && door && door->isViewOpen())
        combined.doorState = 1;
    return combined;
}

QColor doorColor(const SDoorState &door)
{
    // The order of the tests decides. Grey comes first, so a door that is not enabled stays grey
    // even with an alarm; red comes before orange, so lock state 1 with door state 2 is red.
    if (door.state <= 1 || !door.enabled)
        return QColor(150, 150, 150);
    if (door.lockState >= 2 || door.alarm || door.lockMode == 1 || door.doorState == 2)
        return QColor(200, 50, 0);
    if (door.lockState == 1 || door.doorState == 1)
        return QColor(245, 125, 25);
    return QColor(50, 200, 50);
}


// The event's icon, text and colour for the door bubble.
struct SEventLook
{
    QString icon;
    QString text;
    QColor color;
};

SEventLook eventLook(int type, int direction)
{
    if (type == 1) {
        // Any direction not above 0 reads as an exit, and so does a missing one, for which
        // paintDoorIndicator() passes -1.
        const bool entry = direction > 0;
        return { entry ? QStringLiteral(":/Images/Icons/White/Right.svg") : QStringLiteral(":/Images/Icons/White/Left.svg"),
            translated(entry ? QT_TRANSLATE_NOOP("QTranslator", "Entry") : QT_TRANSLATE_NOOP("QTranslator", "Exit")),
            QColor(QStringLiteral("#339966")) };
    }
    if (type >= 2 && type <= 39) {
        const SJournalCode &row = accessEventType(type);
        return { QStringLiteral(":/Images/Icons/White/") + QLatin1String(row.icon), translated(row.text),
            QColor(QLatin1String(row.color)) };
    }
    return { QStringLiteral(":/Images/Icons/White/EventUnknown.svg"),
        translated(QT_TRANSLATE_NOOP("QTranslator", "Unknown type")), QColor(QStringLiteral("#CDCBC6")) };
}

bool isDeviceEvent(int type)
{
    // Events with these codes are drawn as an icon with a text by paintDoorIndicatorEvent(); all
    // others get the bubble with a photo.
    static const int codes[] = { 5, 6, 7, 8, 12, 13, 23, 24, 25, 26, 37, 38, 39 };
    return std::find(std::begin(codes), std::end(codes), type) != std::end(codes);
}

// The circular photo drawn on a white disc into the square.
void drawPhotoDisc(QPainter *painter, const QRectF &disc, const QString &photo)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawEllipse(disc);
    // Drawn one pixel smaller on each side, so the disc shows as a white rim round the photo.
    painter->drawImage(disc.adjusted(1, 1, -1, -1), CGraphicPainter::circlePhoto(photo));
}

// An opening in a canvas mask: the item's line and the band above it.
void cutOpening(CGraphicItem *item, QPainter *painter, double above, double below)
{
    const CGraphicGeometry *shape = item->geometry();
    painter->save();
    // Moved and turned first, so the opening follows the item's line at any angle. For a door 40
    // wide the band runs from 9 above the line to 40 below it.
    painter->translate(shape->x(), shape->y());
    painter->rotate(shape->angle());
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::color0);
    painter->drawRect(QRectF(0, -above, shape->width(), below + above));
    painter->restore();
}

} // namespace

// With offsetY() this gives the point within the visual about which a line item's edit frame
// turns, so both must agree with how the kind is drawn.
double CGraphicPainter::offsetX(const CGraphicItem *item)
{
    switch (item->type()) {
    case CGraphics::WALL:
        return 7.5;
    case CGraphics::CAMERA:
        return 11.5;
    default:
        return 0;
    }
}

double CGraphicPainter::offsetY(const CGraphicItem *item)
{
    switch (item->type()) {
    case CGraphics::WALL:
    case CGraphics::DOOR:
    case CGraphics::WINDOW:
        return 7.5;
    case CGraphics::CAMERA:
        // Half the height of the camera's picture, which paintCamera() draws 23 high.
        return 11.5;
    default:
        return 0;
    }
}

void CGraphicPainter::paint(CGraphicItem *item, QPainter *painter)
{
    if (!item->geometry())
        return;
    const CGraphicScene *scene = item->layout() ? item->layout()->scene() : nullptr;
    // Nothing is drawn while the scene loads, so a picture taken in that time stays empty until it
    // is painted again.
    if (scene && scene->isLoading())
        return;
    using Paint = void (*)(CGraphicItem *, QPainter *);
    // Built once and shared by all calls. Walls and backgrounds are missing here because render()
    // draws them.
    static const QHash<int, Paint> painters {
        { CGraphics::AREA, &paintArea },
        { CGraphics::DOOR, &paintDoor },
        { CGraphics::WINDOW, &paintWindow },
        { CGraphics::LABEL, &paintLabel },
        { CGraphics::CAMERA, &paintCamera },
        { CGraphics::AREA_INDICATOR, &paintAreaIndicator },
        { CGraphics::VIDEO_PLAYER, &paintVideoPlayer },
        { CGraphics::DOOR_INDICATOR, &paintDoorIndicator },
    };
    if (const Paint draw = painters.value(int(item->type())))
        draw(item, painter);
}

void CGraphicPainter::render(CGraphicItem *item, QPainter *painter, int pass)
{
    if (!item->geometry())
        return;
    using Render = void (*)(CGraphicItem *, QPainter *, int);
    // Doors and windows are in both tables: here they cut the canvas, in paint() they draw
    // themselves. Of these functions only renderWall() reads the pass.
    static const QHash<int, Render> renderers {
        { CGraphics::BACKGROUND, &renderBackground },
        { CGraphics::WALL, &renderWall },
        { CGraphics::DOOR, &renderDoor },
        { CGraphics::WINDOW, &renderWindow },
    };
    if (const Render draw = renderers.value(int(item->type())))
        draw(item, painter, pass);
}

void CGraphicPainter::renderWall(CGraphicItem *item, QPainter *painter, int pass)
{
    const CGraphicGeometry *shape = item->geometry();
    // The geometry's height is the full thickness: 15 stays 15 for a plain wall, becomes 10 for
    // type 2 and 3 for type 3.
    double thickness = shape->height();
    const int wallType = value(item, "wallType", 0).toInt();
    if (wallType == 2)
        thickness = thickness / 3 * 2;
    else if (wallType == 3)
        thickness = thickness / 5;
    // The wall reaches half its thickness beyond both ends, so walls that meet at a corner fill
    // it: a length of 100 and a thickness of 15 run from -7.5 to 107.5.
    QRectF rect(-thickness / 2, -thickness / 2, shape->width() + thickness, thickness);
    QColor color = colorValue(item, "#E6E6E6");
    // Pass 0 draws the rim, one pixel larger on each side and 50 darker per channel: the
    // fallback's 230 becomes 180. When all walls go through pass 0 before a later pass, the fills
    // cover the rims where walls meet, which leaves one outline round them all.
    if (pass == 0) {
        const auto darker = [](int channel) { return channel > 50 ? channel - 50 : 0; };
        color = QColor(darker(color.red()), darker(color.green()), darker(color.blue()), 255);
        rect.adjust(-1, -1, 1, 1);
    }
    painter->save();
    // Place and angle come from the stored data, length and thickness from the geometry, so a move
    // shows here only once it is written into the data.
    painter->translate(value(item, "x", 0).toInt(), value(item, "y", 0).toInt());
    painter->rotate(value(item, "angle", 0).toDouble());
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawRect(rect);
    if (wallType == 3 && rect.width() > 0) {
        // Posts stand every 30 pixels, as wide as the wall is thick and 2 pixels out on either
        // side. A wall 100 long gets them at 0, 30, 60 and 90.
        for (int i = 0; i < rect.width(); i += 30)
            painter->drawRect(QRectF(rect.x() + i - 2, rect.y() - 2, rect.height(), rect.height() + 4));
    }
    painter->restore();
}

namespace {

bool picturesHeld = false;
// Decoded pictures, keyed by their whole source text, so items with the same source share one.
QHash<QString, QImage> heldPictures;

QImage backgroundPicture(const QString &source)
{
    // Without holding, each drawing decodes the picture again. While holding, a source is decoded
    // once, and its result is kept even if no picture came of it.
    if (!picturesHeld)
        return CGraphicImage::fromHex(source);
    auto held = heldPictures.find(source);
    if (held == heldPictures.end())
        held = heldPictures.insert(source, CGraphicImage::fromHex(source));
    return held.value();
}

} // namespace

void CGraphicPainter::holdPictures(bool flag)
{
    picturesHeld = flag;
    // Held pictures take memory until this call, so each switch on needs its switch off.
    if (!flag)
        heldPictures.clear();
}

void CGraphicPainter::renderBackground(CGraphicItem *item, QPainter *painter, int)
{
    const CGraphicGeometry *shape = item->geometry();
    // A negative size is turned round: x 100 with width -40 becomes x 60 with width 40, which the
    // centring below relies on.
    const QRectF rect = QRectF(value(item, "x", 0).toInt(), value(item, "y", 0).toInt(), shape->width(),
        shape->height()).normalized();
    painter->save();
    painter->setPen(Qt::NoPen);
    const QString source = value(item, "src", QString()).toString();
    const auto centred = [&rect](int width, int height) {
        return QRect(int(rect.x() + rect.width() * 0.5 - width / 2), int(rect.y() + rect.height() * 0.5 - height / 2),
            width, height);
    };
    if (!source.isEmpty()) {
        const QImage picture = backgroundPicture(source);
        // The picture is never enlarged, and each side is limited on its own: 800 by 300 in a
        // rectangle of 400 by 600 is drawn as 400 by 300.
        const int gw = int(qMin(double(picture.width()), rect.width()));
        const int gh = int(qMin(double(picture.height()), rect.height()));
        if (gw > 0 && gh > 0)
            painter->drawImage(centred(gw, gh), picture);
    } else {
        // Without a picture a faint area marks the place, with an icon of at most 128 pixels a
        // side that shrinks with the smaller side of the rectangle.
        painter->setBrush(QColor(0, 0, 0, 10));
        painter->drawRect(rect);
        const int side = int(qMin(128.0, qMin(rect.width(), rect.height())));
        if (side > 0)
            painter->drawImage(centred(side, side),
                QImage(QStringLiteral(":/Images/Icons/Grey/editor_background_grey.svg")).scaled(side, side));
    }
    painter->restore();
}

void CGraphicPainter::renderDoor(CGraphicItem *item, QPainter *painter, int)
{
    // A door's height is its width, also before its geometry was first fixed.
    cutOpening(item, painter, 9, item->geometry()->width());
}

void CGraphicPainter::renderWindow(CGraphicItem *item, QPainter *painter, int)
{
    // The band runs from 8.5 above the window's line down by the geometry's height.
    cutOpening(item, painter, 8.5, item->geometry()->height());
}

void CGraphicPainter::paintWindow(CGraphicItem *item, QPainter *painter)
{
    const int w = item->geometry()->width();
    const QColor frame(100, 100, 100);
    painter->setPen(Qt::NoPen);
    painter->setBrush(frame);
    painter->drawRect(QRect(0, 7, w, 2));
    painter->setBrush(QColor(100, 100, 100, 100));
    painter->drawRect(QRect(0, 2, w, 1));
    painter->drawRect(QRect(0, 12, w, 1));
    painter->setPen(QPen(frame, 2));
    painter->setBrush(Qt::white);
    // With a pen 2 wide this square covers 0 to 7 and its twin w - 7 to w, so both stay within the
    // window's width and are not cut off at its ends.
    painter->drawRect(QRect(1, 5, 5, 5));
    painter->drawRect(QRect(w - 6, 5, 5, 5));
}

void CGraphicPainter::paintArea(CGraphicItem *item, QPainter *painter)
{
    const CGraphicGeometry *shape = item->geometry();
    QColor color = colorValue(item, "#1FCCAA");
    // The opacity is counted from 0 to 255, not in percent: the fallback of 50 is about a fifth.
    color.setAlpha(qBound(0, value(item, "opacity", 50).toInt(), 255));
    painter->setPen(QPen(color, 1));
    painter->setBrush(color);
    // An area drawn out to the left or upwards has negative sizes. Only their amount matters here,
    // since the painter starts at the visual's corner.
    painter->drawRect(QRectF(0, 0, qAbs(shape->width()), qAbs(shape->height())));
}

namespace {

QFont labelFont(const CGraphicItem *item)
{
    // Used for measuring in labelHeight() and for drawing in paintLabel(); two different fonts
    // would give a height that does not fit the text.
    QFont font;
    font.setWeight(value(item, "bold", false).toBool() ? 75 : 50);
    font.setItalic(value(item, "italic", false).toBool());
    font.setPointSize(qMax(1, value(item, "size", 12).toInt()));
    const QString family = value(item, "font", QString()).toString();
    if (!family.isEmpty())
        font.setFamily(family);
    return font;
}

QString labelText(const CGraphicItem *item)
{
    return value(item, "text", QStringLiteral("This is text...")).toString();
}

} // namespace

int CGraphicPainter::labelHeight(const CGraphicItem *item)
{
    const CGraphicGeometry *shape = item->geometry();
    const QFontMetrics metrics(labelFont(item));
    const int textWidth = metrics.horizontalAdvance(labelText(item));
    int lineHeight = metrics.lineSpacing();
    // The line count is estimated from the width of the text on a single line: 250 in a label 100
    // wide gives 250 / 100 + 1 = 3 lines, so 60 at a spacing of 20. A label without geometry or
    // width counts as one line, which also avoids a division by zero.
    if (shape && shape->width() > 0 && textWidth > shape->width())
        lineHeight = (textWidth / shape->width() + 1) * lineHeight;
    return lineHeight;
}

// The label's item keeps its height in step with its text and width; a
// height changed behind its back is set right here.
void CGraphicPainter::paintLabel(CGraphicItem *item, QPainter *painter)
{
    CGraphicGeometry *shape = item->geometry();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(colorValue(item, "#000000"));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    painter->setFont(labelFont(item));
    const int lineHeight = labelHeight(item);
    // The geometry is written only when the height differs, so a repaint that follows finds both
    // equal and changes nothing more.
    if (shape->height() != lineHeight) {
        shape->setHeight(lineHeight);
        shape->fix();
    }
    painter->drawText(QRectF(0, 0, shape->width(), lineHeight), labelText(item), option);
}

void CGraphicPainter::paintCamera(CGraphicItem *, QPainter *painter)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
    painter->drawImage(QRectF(0, 0, 35, 23), QImage(QStringLiteral(":/Images/Icons/Elements/camera.svg")));
}

void CGraphicPainter::paintVideoPlayer(CGraphicItem *, QPainter *)
{
}

// The combined state gives the colour, then the parts are laid over each other: the leaf or the
// closed bar, the badge in the middle and last the two posts at the ends. The door object is also
// told here whether to show its alarm, so that follows from painting.
void CGraphicPainter::paintDoor(CGraphicItem *item, QPainter *painter)
{
    const SDoorState door = doorState(item);
    const QColor color = doorColor(door);
    const double w = item->geometry()->width();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    // Wider than the channels' own alarm flag: lock state 2 and door state 2 raise it as well,
    // while the diamond below appears for the flag alone.
    const bool alarm = door.lockState == 2 || door.doorState == 2 || door.alarm;
    if (auto *graphicDoor = qobject_cast<CGraphicDoor *>(item))
        graphicDoor->viewAlarm(alarm);
    // An open door shows its leaf across the opening and a faint quarter for its swing. Pie angles
    // are in sixteenths of a degree, counter-clockwise from the right: 270 * 16 starts at the
    // bottom and fills the lower right quarter about the left end; the flipped door fills the
    // lower left quarter about its right end.
    if (door.doorState == 1 || door.doorState == 2 || door.lockState == 2) {
        QColor swing = color;
        swing.setAlpha(15);
        if (!value(item, "flipHorizontal", false).toBool()) {
            painter->drawRect(QRectF(1, 12, 2, w - 2));
            painter->setBrush(swing);
            painter->drawPie(QRectF(-w, 15 - w, 2 * w, 2 * w - 15), 270 * 16, 90 * 16);
        } else {
            painter->drawRect(QRectF(w - 2, 7, 2, w - 2));
            painter->setBrush(swing);
            painter->drawPie(QRectF(0, 10 - w, 2 * w, 2 * w - 10), 180 * 16, 90 * 16);
        }
    } else {
        painter->drawRect(QRectF(0, 7, w, 2));
    }
    painter->setBrush(color);
    // The middle for all badges: a door 40 wide has it at 20, the icon from 14 to 26 and the
    // diamond from 10 to 30.
    const int l = int(w) / 2;
    const QRect badge(l - 6, 2, 12, 12);
    // The alarm comes first, so a door with an alarm shows no lock badge, whatever its lock mode
    // is.
    if (door.alarm) {
        painter->setPen(QPen(Qt::white, 1));
        const QPointF diamond[] = { { double(l), -2.5 }, { l + 10.0, 7.5 }, { double(l), 17.5 }, { l - 10.0, 7.5 } };
        painter->drawPolygon(diamond, 4);
        painter->drawImage(badge, QImage(QStringLiteral(":/Images/Icons/White/DoorAlarm.svg")).scaled(badge.size()));
    } else if (door.lockMode == 1 || door.lockMode == 2) {
        painter->setPen(QPen(Qt::white, 1));
        painter->drawEllipse(QRect(l - 9, -1, 18, 18));
        const QString icon = door.lockMode == 1 ? QStringLiteral(":/Images/Icons/White/DoorUnlock.svg")
                                                : QStringLiteral(":/Images/Icons/White/DoorBlock.svg");
        painter->drawImage(badge, QImage(icon).scaled(badge.size()));
    }
    // Brush and pen are set again, as the steps above leave a swing brush or no pen behind,
    // depending on the door's state.
    painter->setBrush(color);
    painter->setPen(QPen(Qt::white, 1));
    painter->drawRect(QRect(0, 3, 4, 11));
    painter->drawRect(QRect(int(w) - 4, 3, 4, 11));
    painter->restore();
}

QImage CGraphicPainter::circlePhoto(const QString &photo)
{
    QImage image = CGraphicImage::fromHex(photo);
    // A photo that is missing or does not decode is replaced by the icon of an unknown person.
    if (image.width() <= 0 || image.height() <= 0)
        image = QImage(QLatin1String(unknownPersonIcon));
    const int side = qMin(image.width(), image.height());
    // If the icon does not load either, the null image returned makes drawImage() draw nothing.
    if (side <= 0)
        return QImage();
    QImage circle(side, side, QImage::Format_ARGB32_Premultiplied);
    circle.fill(Qt::transparent);
    QPainter painter(&circle);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(clip);
    // The largest square about the photo's centre is taken: at 300 by 200 the side is 200, the
    // centre 149, 99, and the part starts at x 149 - 99 = 50 and y 0. The corners outside the
    // circle stay transparent.
    const int cx = (image.width() - 1) / 2;
    const int cy = (image.height() - 1) / 2;
    painter.drawImage(QRect(0, 0, side, side), image, QRect(cx - (side - 1) / 2, cy - (side - 1) / 2, side, side));
    return circle;
}

void CGraphicPainter::drawIcon(QPainter *painter, const QString &path, const QColor &color, const QRect &rect)
{
    // Converted to a format with one QRgb for each pixel, as the loops below read and write whole
    // pixels through such pointers.
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull() || rect.width() <= 0 || rect.height() <= 0)
        return;
    QImage silhouette(icon.size(), QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y) {
        // Just the icon's shape is used: each pixel that is not fully transparent gets the full
        // colour. This hardens soft edges, and the smooth scaling afterwards softens them again.
        const QRgb *source = reinterpret_cast<const QRgb *>(icon.constScanLine(y));
        QRgb *target = reinterpret_cast<QRgb *>(silhouette.scanLine(y));
        for (int x = 0; x < icon.width(); ++x)
            target[x] = qAlpha(source[x]) == 0 ? qRgba(0, 0, 0, 0) : color.rgba();
    }
    const QImage scaled = silhouette.scaledToWidth(rect.width(), Qt::SmoothTransformation);
    QRect part;
    // A tall icon loses the same amount at top and bottom: 20 by 40 for a rectangle of 10 by 10 is
    // scaled to 10 by 20, and rows 5 to 14 are shown.
    if (scaled.height() > scaled.width())
        part = QRect(0, (scaled.height() - rect.height()) / 2, scaled.width(), rect.height());
    else if (scaled.width() > scaled.height())
        part = QRect(0, 0, scaled.width(), qMin(rect.height(), scaled.height()));
    else
        part = QRect(0, 0, rect.width(), rect.height());
    painter->drawImage(rect, scaled, part);
}

void CGraphicPainter::paintText(
    QPainter *painter, const QRectF &rect, const QColor &color, int pixelSize, const QString &text, bool bold)
{
    QFont font;
    font.setPixelSize(qMax(1, pixelSize));
    font.setWeight(bold ? 75 : 50);
    painter->setFont(font);
    painter->setPen(color);
    const QFontMetrics metrics(font);
    QString shown = text;
    if (metrics.boundingRect(shown).width() > rect.width()) {
        // One more letter goes with each round, always counted from the full text, so the dots do
        // not pile up. If no letter fits, the two dots alone remain, unlike fitted(), which then
        // returns an empty text.
        for (int n = text.size(); n >= 1 && metrics.boundingRect(shown).width() > rect.width(); --n)
            shown = text.left(n - 1) + QStringLiteral("..");
    }
    painter->drawText(rect, Qt::AlignCenter, shown);
}

void CGraphicPainter::paintDoorIndicatorEvent(
    CGraphicItem *item, QPainter *painter, const QString &text, const QString &icon, const QColor &color)
{
    const int width = item->geometry()->width();
    const int height = item->geometry()->height();
    const QRectF bubble(0, 0, width - 1, height - 1);
    painter->setPen(QPen(QColor(150, 150, 150), 1));
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(bubble, 6, 6);
    int d = 0;
    QRectF circle;
    // A bubble less than twice as wide as it is high has its disc in the centre, a flatter one at
    // the left edge. At 200 by 60 the disc measures min(66, 60) - 10 = 50, and the text starts at
    // 60.
    if (width / 2 < height) {
        d = width / 2 - 10;
        circle = QRectF(0, 0, d, d);
        circle.moveCenter(bubble.center());
    } else {
        d = qMin(width / 3, height) - 10;
        circle = QRectF(5, 5, d, d);
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(230, 230, 230));
    painter->drawEllipse(circle);
    // The icon keeps 6 pixels from the disc's edge on each side; on a disc of 12 or less
    // drawIcon() has no room and draws nothing.
    drawIcon(painter, icon, color, QRect(int(circle.x() + 6), int(circle.y() + 6), d - 12, d - 12));
    painter->setFont(boldFont(qMin(height / 4, 13)));
    painter->setPen(Qt::black);
    painter->drawText(QRectF(d + 10, 5, bubble.width() - (d + 10), bubble.height() - 10),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
}

void CGraphicPainter::paintDoorIndicator(CGraphicItem *item, QPainter *painter)
{
    const int width = item->geometry()->width();
    const int height = item->geometry()->height();
    // The event comes from the item's params(). Missing keys fall back to type 0, which looks up
    // as unknown, and to empty texts.
    const QVariantHash event = item->params();
    const int type = event.value(QStringLiteral("type"), 0).toInt();
    const SEventLook look = eventLook(type, event.value(QStringLiteral("direction"), -1).toInt());
    // These events show no person, so they leave before anything of the photo bubble is drawn.
    if (isDeviceEvent(type)) {
        paintDoorIndicatorEvent(item, painter, look.text, look.icon, look.color);
        return;
    }
    const QRectF bubble(0, 0, width - 1, height - 1);
    painter->setPen(QPen(QColor(150, 150, 150), 1));
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(bubble, 6, 6);

    // The tall form shows the photo with one line at its lower edge; the wide one has the photo at
    // the left and name, place and event beside it. Both only set font and place of the event
    // line, which is drawn at the end.
    const bool tall = width / 2 < height;
    QRectF photo;
    int textX = 0;
    if (tall) {
        const int d = width / 2 - 3;
        photo = QRectF(0, 0, d, d);
        photo.moveCenter(bubble.center());
    } else {
        const int d = qMin(width / 3, height) - 3;
        photo = QRectF(2, 2, d, d);
        textX = int(d + 5);
    }
    drawPhotoDisc(painter, photo, event.value(QStringLiteral("photo")).toString());

    QFont font;
    double lineX = 0;
    double lineY = 0;
    double lineW = 0;
    int th = 0;
    if (tall) {
        // At this height only the photo is shown, without the event line.
        if (height <= 44)
            return;
        // Small bubbles get a tenth of their shorter side as point size: 70 by 90 gives 7.
        if (height < 80 || width < 80)
            font.setPointSize(qMax(1, qMin(width, height) / 10));
        th = QFontMetrics(font).boundingRect(look.text).height();
        // The line holds a square icon as high as the text, the text and 2 pixels more. It is
        // centred on the photo and lies across its lower edge.
        lineW = qMin(width + 10, th + QFontMetrics(font).horizontalAdvance(look.text) + 2);
        lineX = photo.x() + photo.width() / 2 - lineW / 2;
        lineY = photo.y() + photo.height() - th / 2;
    } else {
        const QStringList parts = event.value(QStringLiteral("person")).toString().trimmed().split(
            QLatin1Char(' '), Qt::SkipEmptyParts);
        // Only the first two words of the person are shown; repeated blanks do not count as words.
        QString name = parts.size() >= 2 ? parts.at(0).trimmed() + QLatin1Char(' ') + parts.at(1).trimmed()
                                         : parts.join(QLatin1Char(' ')).trimmed();
        if (name.isEmpty())
            name = QStringLiteral("Unknown person");
        const QString post = event.value(QStringLiteral("post")).toString().trimmed();
        const QString district = event.value(QStringLiteral("district")).toString().trimmed();
        QString second = post;
        // The comma stands only between two texts, so a district without a post begins the line
        // itself.
        if (!district.isEmpty())
            second += (post.isEmpty() ? QString() : QStringLiteral(", ")) + district;
        if (second.isEmpty())
            second = QStringLiteral("Unknown district");

        const QFont nameFont = boldFont(qMin(height / 4, 13));
        const QFontMetrics nameMetrics(nameFont);
        // The row heights are measured on the event's text, so they do not vary with the person's
        // name.
        const int th1 = nameMetrics.boundingRect(look.text).height();
        const int avail = width - textX;
        painter->setFont(nameFont);
        painter->setPen(Qt::black);
        painter->drawText(QRectF(textX, photo.y(), avail - 5, th1), Qt::AlignLeft,
            fitted(name, nameMetrics, avail - 5));
        const int y2 = int(th1 + photo.y());
        // In a low bubble the second row is left out and the event line moves up to its place.
        int y3 = y2;
        if (height > 44) {
            const QFont plain;
            const QFontMetrics plainMetrics(plain);
            const int th3 = plainMetrics.boundingRect(look.text).height();
            painter->setFont(plain);
            painter->drawText(QRectF(textX, y2, avail - 5, th3), Qt::AlignLeft,
                fitted(second, plainMetrics, avail - 5));
            // The photo's top is already in y2 and is added once more, which leaves a small gap:
            // with rows of 14 and 13 and the photo at 2, y2 is 16 and the event line starts at 31.
            y3 = int(photo.y() + y2 + th3);
        }
        th = QFontMetrics(font).boundingRect(look.text).height();
        lineX = textX;
        lineY = y3;
        lineW = avail;
    }
    painter->setFont(font);
    painter->setPen(look.color);
    drawIcon(painter, look.icon, look.color, QRect(int(lineX), int(lineY), th, th));
    // The text fits what is left of the line beside the icon, within the
    // bubble's border as the lines above it.
    const double textLeft = lineX + th + 5;
    // At 200 by 60 the rows start at 62; with a line height of 14 the text starts at 81 and has
    // min(138, 114) = 114 left.
    const double room = qMin(lineW, width - 5 - textLeft);
    painter->drawText(QRectF(textLeft, lineY, room, th), Qt::AlignLeft, fitted(look.text, QFontMetrics(font), room));
}

void CGraphicPainter::paintAreaIndicator(CGraphicItem *item, QPainter *painter)
{
    auto *indicator = qobject_cast<CGraphicAreaIndicator *>(item);
    const CGraphicArea *area = indicator ? indicator->area() : nullptr;
    // An indicator without an area, or whose area has no object assigned, stays empty.
    if (!area || area->data(QStringLiteral("objectId")).toInt() == 0)
        return;
    const int width = item->geometry()->width();
    const int height = item->geometry()->height();
    QFont font;
    font.setPixelSize(10);
    painter->setPen(Qt::NoPen);
    // The box is darker during step 1 of the indicator than in its other steps.
    painter->setBrush(QColor(0, 0, 0, indicator->step() == 1 ? 140 : 80));
    painter->drawRoundedRect(QRectF(0, 0, width, height), 6, 6);
    const int count = indicator->visitorsCount();

    // From a height of 60 on, photos, rows and margins use the larger set of sizes. A row is
    // always higher than its photo, and the name goes into the difference.
    const int cell = height >= 60 ? 40 : 35;
    const int rowHeight = height >= 60 ? 50 : 40;
    const int pad = height >= 60 ? 10 : 2;
    const int extra = height >= 60 ? 10 : 5;
    const int margin = width > 79 ? 10 : 2;
    // Nine visitors in a box of 200 by 120: (200 - 10) / 40 = 4 fit in a row.
    const int perRow = qMin((width - margin) / cell, count);
    // A box too narrow for one photo shows the count like a low one.
    if (height <= 44 || count == 0 || perRow <= 0) {
        if (height > 20)
            font.setPixelSize(12);
        // The word agrees with the number in the translation's plural forms.
        const QString text = width > 59
            ? QCoreApplication::translate(context, QT_TRANSLATE_N_NOOP("QTranslator", "%n visitors"), nullptr, count)
            : QString::number(count);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(QRectF(0, 0, width, height), Qt::AlignCenter, text);
        return;
    }
    // Continuing that case, 9 / 4 + 1 = 3 rows would need 3 * 50 + 20 = 170, so the height of 120
    // cuts them to 100 / 50 = 2. At least one row is kept even if it does not fit.
    int rows = count / perRow + 1;
    if (rows * rowHeight + pad + extra > height)
        rows = (height - pad - extra) / rowHeight;
    if (rows <= 0)
        rows = 1;
    // Here 9 - 2 * 4 = 1 visitor is left over. The rows then move up to make room for the line
    // that says so: top is (120 - 100 - 10) / 2 = 5.
    const int overflow = qMax(0, count - rows * perRow);
    int top = overflow == 0 ? (height - rows * rowHeight) / 2 : (height - rows * rowHeight - extra) / 2;
    int left = (width - cell * perRow) / 2;
    int j = 0;
    for (int row = 0; row < rows && j < count; ++row) {
        // The row that holds the last visitors is centred by their number. It is not reached when
        // some are left over, so the closing line below still uses the margin of a full row.
        if (j + perRow >= count)
            left = (width - cell * (count - j)) / 2;
        for (int k = 0; k < perRow && j < count; ++k, ++j) {
            const int x = left + k * cell;
            painter->setPen(Qt::NoPen);
            painter->setBrush(Qt::white);
            // A white disc one pixel larger than the photo makes its rim.
            painter->drawEllipse(QRectF(x - 1, top - 1, cell + 2, cell + 2));
            painter->drawImage(QRectF(x, top, cell, cell), circlePhoto(QString::fromLatin1(indicator->visitorPhoto(j))));
            paintText(painter, QRectF(x + 1, top + cell, cell - 2, 8), Qt::white, 8, indicator->visitorName(j), false);
        }
        top += rowHeight;
    }
    if (overflow > 0) {
        const QString text = translated(QT_TRANSLATE_NOOP("QTranslator", "and")) + QLatin1Char(' ')
            + QString::number(overflow) + QLatin1Char(' ') + translated(QT_TRANSLATE_NOOP("QTranslator", "more..."));
        // top now lies below the last row, so the text gets the height that is left: 120 - 105 =
        // 15 in the case above.
        paintText(painter, QRectF(left, top, width - 2 * left, height - top), Qt::white, 8, text, true);
    }
}

QString CGraphicPainter::fitted(const QString &text, const QFontMetrics &metrics, double width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // A text that does not fit is shortened and ends in an ellipsis.
    const QString ellipsis(QChar(0x2026));
    QString shown = text;
    // The ellipsis is measured along with the text, so the result fits as a whole. If not even one
    // letter fits beside it, the text comes back empty.
    while (!shown.isEmpty() && metrics.horizontalAdvance(shown + ellipsis) > width)
        shown.chop(1);
    return shown.isEmpty() ? QString() : shown + ellipsis;
}
