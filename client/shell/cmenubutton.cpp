/*
 * Draws a menu button whose height follows its wrapped texts, and offers a context menu for
 * choosing a screen. Setting a text runs updateSizes(), which stores the wrapped copies and the
 * height; paintEvent() draws those copies, using the pressed and hovered flags kept by event().
 * Hovering a menu action is passed to the host, while the final choice is emitted as openInScreen.
 */
#include "cmenubutton.h"

#include "cscreennumberhost.h"
#include "menutextwrap.h"
#include "shellresources.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

QStringList shownLines(const QString &shown)
{
    return shown.split('\n', Qt::KeepEmptyParts);
}

} // namespace

CMenuButton::CMenuButton(QWidget *parent) : QAbstractButton(parent)
{
    initShellResources();
    setMouseTracking(true);
    // Hover events are what the hover look follows; not every style turns them on.
    setAttribute(Qt::WA_Hover);
}

QFont CMenuButton::captionFont()
{
    QFont font;
    // 75 is QFont::Bold on the 0 to 99 weight scale.
    font.setWeight(75);
    font.setPixelSize(11);
    return font;
}

QFont CMenuButton::descriptionFont()
{
    QFont font;
    font.setPixelSize(9);
    return font;
}

void CMenuButton::setForm(CScreenNumberHost *mainWindow)
{
    form = mainWindow;
}

void CMenuButton::setContextEnable(bool enable)
{
    contextEnabled = enable;
}

// The base method is not virtual: a call through a QAbstractButton pointer changes the text
// without wrapping it again.
void CMenuButton::setText(const QString &text)
{
    QAbstractButton::setText(text);
    updateSizes();
}

void CMenuButton::setDescription(const QString &description)
{
    descriptionText = description;
    updateSizes();
}

QString CMenuButton::description() const
{
    return descriptionText;
}

int CMenuButton::currentHeight() const
{
    return buttonHeight;
}

void CMenuButton::updateSizes()
{
    // The wrapping depends on the icon width, so a new icon size affects it at the next call of
    // this method.
    const int iconWidth = iconSize().width();
    // Each run starts from the full texts, so line breaks of an earlier, narrower wrap do not pile
    // up.
    shownCaption = text();
    shownDescription = descriptionText;

    QFontMetrics captionMetrics(captionFont());
    if (MenuTextWrap::needsWrap(captionMetrics.boundingRect(shownCaption).width(), iconWidth))
        shownCaption = dropString(&captionMetrics, shownCaption);

    QFontMetrics descriptionMetrics(descriptionFont());
    if (MenuTextWrap::needsWrap(descriptionMetrics.boundingRect(shownDescription).width(), iconWidth))
        shownDescription = dropString(&descriptionMetrics, shownDescription);

    buttonHeight = MenuTextWrap::buttonHeight(shownCaption, shownDescription);
    setFixedHeight(buttonHeight);
}

// The metrics must belong to the font that paintEvent() uses for this text, or the lines would
// break at the wrong width.
QString CMenuButton::dropString(QFontMetrics *metrics, const QString &text) const
{
    return MenuTextWrap::drop(text, MenuTextWrap::lineLimit(iconSize().width()),
                              [metrics](const QString &line) { return metrics->boundingRect(line).width(); });
}

bool CMenuButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            pressed = true;
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            pressed = false;
        break;
    case QEvent::HoverMove:
        hovered = true;
        break;
    case QEvent::HoverLeave:
        hovered = false;
        break;
    default:
        break;
    }
    // The flags are updated first; the base class still gets every event, as its click handling
    // needs them.
    return QAbstractButton::event(event);
}

void CMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (pressed || hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(pressed ? QColor(0, 0, 0, 30) : QColor(0, 0, 0, 15));
        painter.drawRect(rect());
    }
    if (hovered) {
        painter.setPen(QColor(200, 200, 200));
        painter.drawLine(0, 0, width(), 0);
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }

    const QSize size = iconSize();
    painter.drawPixmap(QRect(QPoint(10, 10), size), icon().pixmap(size));

    // The icon starts at 10, which leaves a gap of 8: a 32 pixel icon ends at 42 and the text
    // starts at 50.
    const int x = size.width() + 18;
    // Two caption lines stand at 20 and 32, and two description lines at 46 and 56. The widget's
    // height is computed separately by MenuTextWrap::buttonHeight(), so a change to these steps
    // must be matched there.
    int baseline = 20;
    painter.setFont(captionFont());
    painter.setPen(QColor(84, 110, 122));
    const QStringList captionLines = shownLines(shownCaption);
    for (int i = 0; i < captionLines.size(); ++i) {
        if (i > 0)
            baseline += 12;
        // Trimming drops spaces left at a break, so the lines share one left edge.
        painter.drawText(x, baseline, captionLines.at(i).trimmed());
    }

    baseline += 14;
    painter.setFont(descriptionFont());
    painter.setPen(QColor(120, 120, 120));
    const QStringList descriptionLines = shownLines(shownDescription);
    for (int i = 0; i < descriptionLines.size(); ++i) {
        if (i > 0)
            baseline += 10;
        painter.drawText(x, baseline, descriptionLines.at(i).trimmed());
    }
}

void CMenuButton::contextMenuEvent(QContextMenuEvent *event)
{
    if (!contextEnabled || !form)
        return;
    const int screens = form->screensCount();
    if (screens < 2)
        return;

    QMenu menu;
    for (int i = 0; i < screens; ++i) {
        // The label counts from 1, the property from 0: screen 0 is shown as 1.
        QAction *action = menu.addAction(QIcon(":/Images/Icons/Sections/ScreenNumbers.svg"),
                                         tr("Open in screen") + " " + QString::number(i + 1));
        // onActionHovered() recognises the screen actions by this name prefix.
        action->setObjectName("bOpenIn" + QString::number(i));
        action->setProperty("screen", i);
    }
    menu.setMouseTracking(true);
    connect(&menu, &QMenu::hovered, this, &CMenuButton::onActionHovered);

    // The menu runs its own event loop, during which the section menu may be
    // rebuilt and this button deleted.
    QPointer<CMenuButton> alive(this);
    QAction *chosen = menu.exec(event->globalPos());
    if (!alive)
        return;
    // Forgets the hovered screen, so the first hover in the next menu counts as a change. This
    // writes a member, hence the check for deletion before it.
    hoveredScreen = -1;
    if (chosen)
        emit openInScreen(chosen->property("screen").toInt());
}

void CMenuButton::onActionHovered(QAction *action)
{
    if (!action || !action->objectName().contains("bOpenIn"))
        return;
    const int screen = action->property("screen").toInt();
    // Repeated hovers over one action are dropped. From -1, hovering screen 1 and then 0 calls
    // switchScreenNumber(-1, 1) and then (1, 0).
    if (screen == hoveredScreen)
        return;
    if (form)
        form->switchScreenNumber(hoveredScreen, screen);
    hoveredScreen = screen;
}
