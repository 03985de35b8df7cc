/*
 * Draws a form described in JSON, on screen and on a printer or into a PDF. setData() keeps the
 * parsed document and sizes the item from it; paint() and printPages() then send the same document
 * through paintReport(), so both outputs share one layout. Sections are stacked downwards, and
 * inside them paintChildren() and paintBlock() call each other for nested blocks. Positions travel
 * as an Area passed by value, holding the current corner and the space left. The spreadsheet
 * export works on the text it is given, not on the stored document.
 */
#include "celementsprintformbrowser.h"
#include "printformworkbook.h"

#include "filepicker.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace {

const QColor framePen(200, 200, 200);

// A whole JSON number; a fractional one or a value of another kind reads as 0.
int formInt(const QJsonValue &value, int absent = 0)
{
    if (value.isUndefined())
        return absent;
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number != std::floor(number) || std::fabs(number) > 1e9)
        return 0;
    return int(number);
}

QFont formFont(const QJsonObject &object)
{
    QFont font(QGuiApplication::font().family());
    font.setBold(object.value(QLatin1String("bold")).toBool());
    const int size = object.contains(QLatin1String("size")) ? formInt(object.value(QLatin1String("size"))) : 11;
    // Qt needs a pixel size above 0, so 0, negative, fractional or non-numeric sizes fall back to
    // 11, like a missing one.
    font.setPixelSize(size > 0 ? size : 11);
    return font;
}

int formAlign(const QJsonObject &object)
{
    // A missing or unknown "align" means left.
    const QString align = object.value(QLatin1String("align")).toString();
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    if (align == QLatin1String("center"))
        flags |= Qt::AlignHCenter;
    else if (align == QLatin1String("right"))
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    return flags;
}

} // namespace

CElementsPrintformBrowser::CElementsPrintformBrowser(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setWidth(m_formWidth);
    setHeight(m_reportHeight);
}

void CElementsPrintformBrowser::setData(const QString &text)
{
    // The same text is not parsed again and emits no signal, but still repaints.
    if (text == m_data) {
        update();
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Text that does not parse leaves the previous form in place.
    if (error.error != QJsonParseError::NoError)
        return;
    m_data = text;
    m_document = document.object();
    // A valid document that is no report replaces the old one but keeps the item's size;
    // paintReport() then draws nothing. calcParams() reads m_document, so the document must be
    // stored before this.
    if (isReport(m_document)) {
        calcParams();
        emit reportHeightChanged();
        setHeight(m_reportHeight);
        setWidth(m_formWidth);
    }
    emit dataChanged();
    update();
}

void CElementsPrintformBrowser::setOrientation(int value)
{
    if (value == m_orientation)
        return;
    m_orientation = value;
    emit orientationChanged();
}

bool CElementsPrintformBrowser::isReport(const QJsonObject &root)
{
    return !root.isEmpty() && root.value(QLatin1String("type")).toString() == QLatin1String("report");
}

void CElementsPrintformBrowser::calcParams()
{
    // Starts at 1 and adds the "oy" of each section: sections of 40 and 100 give 141. Without
    // items the height stays 1 and the width keeps its former value.
    m_reportHeight = 1;
    const QJsonArray items = m_document.value(QLatin1String("items")).toArray();
    if (items.isEmpty())
        return;
    const QJsonValue width = m_document.value(QLatin1String("width"));
    // formInt() gives 0 for numbers it rejects, so comparing with the original tells a real 0 from
    // a rejected value: 800.5 reads as 0, differs, and becomes 1200.
    m_formWidth = width.isDouble() && formInt(width) == width.toDouble() ? formInt(width) : 1200;
    for (const QJsonValue &item : items) {
        const QJsonObject section = item.toObject();
        if (section.value(QLatin1String("type")).toString() == QLatin1String("section"))
            m_reportHeight += formInt(section.value(QLatin1String("oy")));
    }
}

// Moves the area by the object's "x" and "y" and shrinks it by as much, so its right and bottom
// edges stay put, unless "width" or "height" set the size outright. An area at x 0 with width 500
// and an "x" of 20 becomes x 20 with width 480; with a "width" of 100 it is 100 wide.
CElementsPrintformBrowser::Area CElementsPrintformBrowser::updateRect(Area area, const QJsonObject &object)
{
    const int dx = formInt(object.value(QLatin1String("x")));
    const int dy = formInt(object.value(QLatin1String("y")));
    area.x += dx;
    area.y += dy;
    area.w -= dx;
    area.h -= dy;
    if (object.contains(QLatin1String("width")))
        area.w = formInt(object.value(QLatin1String("width")));
    if (object.contains(QLatin1String("height")))
        area.h = formInt(object.value(QLatin1String("height")));
    return area;
}

// Takes from the remaining size what it adds to the position, so the far edges of the cursor stay
// where they are.
void CElementsPrintformBrowser::advance(Area &cursor, int dx, int dy)
{
    cursor.x += dx;
    cursor.y += dy;
    cursor.w -= dx;
    cursor.h -= dy;
}

void CElementsPrintformBrowser::paint(QPainter *painter)
{
    // Without a printer there is no page limit and no page break.
    paintReport(painter, nullptr, Area(), 0);
}

void CElementsPrintformBrowser::paintReport(QPainter *painter, QPrinter *printer, const Area &page, double scale)
{
    if (!isReport(m_document))
        return;
    Area cursor = page;
    int limit = 0;
    // The painter is scaled, so the page height, less 20 device pixels, is converted to form
    // units: a page of 1020 at scale 2 gives a limit of 500. A scale of 0 means unscaled.
    if (printer)
        limit = scale != 0 ? int((page.h - 20) / scale) : page.h - 20;
    const QJsonArray items = m_document.value(QLatin1String("items")).toArray();
    for (int i = 0; i < items.size(); ++i) {
        const QJsonObject section = items.at(i).toObject();
        if (section.value(QLatin1String("type")).toString() != QLatin1String("section"))
            continue;
        const QJsonValue children = section.value(QLatin1String("items"));
        if (!children.toArray().isEmpty())
            paintChildren(painter, children, updateRect(cursor, section));
        // A section without items still moves the cursor and so serves as vertical space.
        advance(cursor, 0, formInt(section.value(QLatin1String("oy"))));
        // Looks ahead to the next item, so that a section moves to a new page as a whole: with
        // limit 500, a cursor at 450 and a next "oy" of 60, the sum of 510 starts a page. No break
        // follows the last item. A section taller than a page is not split.
        if (printer && i + 1 < items.size()) {
            const int next = formInt(items.at(i + 1).toObject().value(QLatin1String("oy")));
            if (cursor.y + next >= limit) {
                printer->newPage();
                cursor = page;
            }
        }
    }
}

// The cursor is a copy, so moving it for the children does not affect the caller. "ox" and "oy"
// shift the siblings that follow; "x" and "y" leave the cursor alone.
void CElementsPrintformBrowser::paintChildren(QPainter *painter, const QJsonValue &items, Area cursor)
{
    const QJsonArray children = items.toArray();
    for (const QJsonValue &value : children) {
        const QJsonObject child = value.toObject();
        paintObject(painter, child, updateRect(cursor, child));
        advance(cursor, formInt(child.value(QLatin1String("ox"))), formInt(child.value(QLatin1String("oy"))));
    }
}

void CElementsPrintformBrowser::paintObject(QPainter *painter, const QJsonObject &object, const Area &area)
{
    const QJsonValue kind = object.value(QLatin1String("type"));
    // An object without "type" is a block; an unknown or non-text type draws nothing, though
    // paintChildren() still advances past it.
    const QString type = kind.isUndefined() ? QStringLiteral("block") : kind.toString();
    if (type == QLatin1String("block"))
        paintBlock(painter, object, area);
    else if (type == QLatin1String("rectangle"))
        paintRectangle(painter, object, area);
    else if (type == QLatin1String("text"))
        paintText(painter, object, area);
    else if (type == QLatin1String("line"))
        paintLine(painter, object, area);
}

void CElementsPrintformBrowser::paintBlock(QPainter *painter, const QJsonObject &object, const Area &area)
{
    const QJsonValue items = object.value(QLatin1String("items"));
    if (!items.toArray().isEmpty())
        paintChildren(painter, items, updateRect(area, object));
}

void CElementsPrintformBrowser::paintRectangle(QPainter *painter, const QJsonObject &object, const Area &area)
{
    const Area placed = updateRect(area, object);
    if (placed.w <= 0 || placed.h <= 0)
        return;
    const QRect rect(placed.x, placed.y, placed.w, placed.h);
    // Pen, brush and font are changed below; save and restore keep them from leaking into the
    // objects drawn next.
    painter->save();
    painter->setPen(QPen(framePen, 1, Qt::SolidLine));
    const QString background = object.value(QLatin1String("background")).toString();
    painter->setBrush(background.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(QColor(background)));
    painter->drawRect(rect);
    QString text = object.value(QLatin1String("text")).toString();
    if (!text.isEmpty()) {
        // A slash stands for a line break in rectangle texts: "Name/Date" takes two lines.
        // paintText() does not do this.
        text.replace(QLatin1Char('/'), QLatin1Char('\n'));
        painter->setPen(Qt::black);
        painter->setFont(formFont(object));
        painter->drawText(rect.adjusted(2, 2, -2, -2), formAlign(object), text);
    }
    painter->restore();
}

void CElementsPrintformBrowser::paintText(QPainter *painter, const QJsonObject &object, const Area &area)
{
    const Area placed = updateRect(area, object);
    const QString value = object.value(QLatin1String("value")).toString();
    if (placed.w <= 0 || placed.h <= 0 || value.isEmpty())
        return;
    painter->save();
    painter->setPen(Qt::black);
    painter->setFont(formFont(object));
    painter->drawText(QRect(placed.x, placed.y, placed.w, placed.h), formAlign(object), value);
    painter->restore();
}

void CElementsPrintformBrowser::paintLine(QPainter *painter, const QJsonObject &object, const Area &area)
{
    const Area placed = updateRect(area, object);
    // The height is not used for the line itself, which runs along the top edge, yet an area
    // without height draws nothing.
    if (placed.w <= 0 || placed.h <= 0)
        return;
    painter->save();
    painter->setPen(QPen(framePen, 1, Qt::SolidLine));
    painter->drawLine(placed.x, placed.y, placed.x + placed.w, placed.y);
    painter->restore();
}

void CElementsPrintformBrowser::setupPrinter(QPrinter &printer) const
{
    // Orientation 1 is landscape; every other value prints as portrait.
    const QPageLayout::Orientation orientation = m_orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    printer.setPageOrientation(orientation);
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(orientation);
    printer.setPageLayout(layout);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

void CElementsPrintformBrowser::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set up before the dialog opens, so the dialog starts from these settings and what the user
    // changes there applies to the print.
    setupPrinter(printer);
    QPrintDialog dialog(&printer);
    if (dialog.exec() == QDialog::Accepted)
        printPages(printer);
}

void CElementsPrintformBrowser::exportPdf()
{
    const QString fileName = FilePicker::saveFileName(tr("Save report as"), QString(), QStringLiteral("*.pdf"));
    if (!fileName.isEmpty())
        exportPdfTo(fileName);
}

void CElementsPrintformBrowser::exportPdfTo(const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    // Page size and orientation must be set before printPages(), which takes the page rectangle
    // from the printer.
    setupPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printPages(printer);
}

// Prints the form fitted to the page width and returns the scale used, or 0 if it printed unscaled
// or the painter could not start.
double CElementsPrintformBrowser::printPages(QPrinter &printer)
{
    const QRect rect = printer.pageRect(QPrinter::DevicePixel).toRect();
    Area page;
    page.x = rect.left();
    page.y = rect.top();
    page.w = rect.right() - rect.left() + 1;
    page.h = rect.bottom() - rect.top() + 1;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    // This is the page width less 20, because right - left is already one less than the width. A
    // page 2420 wide gives 2400, and a form of 1200 is then scaled by 2.
    const int target = rect.right() - rect.left() - 19;
    double scale = 0;
    // A form without width cannot be scaled to the page; it prints unscaled.
    if (target != m_formWidth && m_formWidth > 0) {
        scale = double(target) / m_formWidth;
        painter.scale(scale, scale);
    }
    paintReport(&painter, &printer, page, scale);
    painter.end();
    return scale;
}

void CElementsPrintformBrowser::exportXlsx(const QString &content)
{
    if (content.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content.toUtf8(), &error);
    // Checked before the dialog, so the user is not asked for a file name when the content cannot
    // be read.
    if (error.error != QJsonParseError::NoError)
        return;
    const QString fileName = FilePicker::saveFileName(tr("Save report as"), QString(), QStringLiteral("*.xlsx"));
    if (fileName.isEmpty())
        return;
    PrintformWorkbook::write(document.object(), fileName);
}
