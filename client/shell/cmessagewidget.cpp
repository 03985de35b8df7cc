/*
 * Builds a top-level pop-up in the constructor and drives it to its end with single-shot timers.
 * After the hold, onTimout lowers the window opacity one step and arms itself again until
 * TransientFade::isOver, then calls deactivate. The close button goes straight to deactivate. Both
 * ways meet in the `finished` flag, so the signal is emitted once, before the object is queued for
 * deletion.
 */
#include "cmessagewidget.h"

#include "shellresources.h"
#include "transientfade.h"
#include "shelllog.h"

#include <QDateTime>
#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int holdMs = 6000;
constexpr int headerWidth = 240;

// Style sheet notation of a colour. The alpha is dropped: QColor(195, 195, 205) becomes "rgb(195,
// 195, 205)".
QString rgb(const QColor &colour)
{
    return QString("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

CMessageWidget::Colours CMessageWidget::colours(int type)
{
    switch (type) {
    case Warning:
        // The values follow the field order of Colours (top, bottom, border); reordering the
        // struct would swap the colours without a compile error.
        return {QColor(250, 250, 250), QColor(250, 225, 215), QColor(240, 140, 100)};
    case Error:
        return {QColor(250, 250, 250), QColor(250, 215, 210), QColor(215, 120, 110)};
    default:
        return {QColor(250, 250, 250), QColor(225, 230, 235), QColor(195, 195, 205)};
    }
}

CMessageWidget::CMessageWidget(QWidget *parent, Type type, const QString &title, const QString &text)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      messageId(QDateTime::currentMSecsSinceEpoch()), opacity(1)
{
    initShellResources();

    // Without this the outer margin and the corners outside the 10 pixel radius would be painted
    // as an opaque rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowOpacity(opacity);
    setFixedSize(270, 100);

    const Colours look = colours(type);
    // The #wContent selector keeps the gradient and the border on the content widget; a plain
    // QWidget rule would also give them to the labels and the button inside it.
    setStyleSheet(QString("QWidget#wContent { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                          "stop: 0 %1, stop: 1 %2); border: 1px solid %3; border-radius: 10px; }")
                      .arg(rgb(look.top), rgb(look.bottom), rgb(look.border)));

    // The outer margin stays transparent and leaves room for the shadow.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(0);

    auto *content = new QWidget(this);
    content->setObjectName("wContent");
    outer->addWidget(content);

    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(6, 6, 6, 6);
    contentLayout->setSpacing(0);

    // The bold title gets its font's full line height (descenders included)
    // where that is more than 14 pixels.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    auto *header = new QWidget(content);
    header->setObjectName("wHeader");
    // A line height of 17 gives a 17 pixel header and cuts the text's top padding below from 4 to
    // 1. At 18 the padding is used up, and any taller title moves the text down.
    const int headerHeight = qMax(14, titleMetrics.height());
    header->setFixedSize(headerWidth, headerHeight);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(4, 0, 4, 0);
    headerLayout->setSpacing(6);

    auto *dot = new QWidget(header);
    dot->setObjectName("wIcon");
    dot->setFixedSize(10, 14);
    // The 4 pixel top margin leaves 10 x 10 of the 10 x 14 widget, which a radius of 5 turns into
    // a circle.
    dot->setStyleSheet("margin-top: 4px; border-radius: 5px; background-color: " + rgb(look.border));
    headerLayout->addWidget(dot);

    // A title longer than its room ends in "…" instead of being cut off.
    const int titleRoom = headerWidth - 4 - 4 - 10 - 14 - 2 * 6;
    // titleRoom is 240 - 8 (margins) - 10 (dot) - 14 (cross) - 12 (two gaps) = 196 pixels. The
    // bold metrics must be used, since the label's style sheet draws the title bold.
    auto *titleLabel = new QLabel(titleMetrics.elidedText(title, Qt::ElideRight, titleRoom), header);
    titleLabel->setObjectName("lTitle");
    titleLabel->setStyleSheet("font-weight: bold; color: rgb(100, 100, 100)");
    headerLayout->addWidget(titleLabel);

    auto *close = new QToolButton(header);
    close->setObjectName("bClose");
    close->setFixedSize(14, 14);
    close->setStyleSheet("border: none; background: none;");
    close->setIcon(QIcon(":/Images/Icons/Grey/delete.svg"));
    close->setIconSize(QSize(14, 14));
    connect(close, &QToolButton::clicked, this, &CMessageWidget::deactivate);
    headerLayout->addWidget(close);

    // Top-aligned, so that a text too long for the window is cut at the bottom.
    auto *textLabel = new QLabel(text, content);
    textLabel->setObjectName("lText");
    textLabel->setWordWrap(true);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A taller title line takes what it adds from the text's top padding, so
    // that the text keeps its place where it can.
    textLabel->setStyleSheet(QString("padding-left: 19px; padding-top: %1px; color: rgb(100, 100, 100)")
                                 .arg(qMax(0, 4 - (headerHeight - 14))));

    contentLayout->addWidget(header);
    contentLayout->addWidget(textLabel);
    contentLayout->addItem(new QSpacerItem(5, 5, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Blur 8 and offset 1 reach about 9 pixels, which fits the 10 pixel outer margin; a larger
    // shadow needs a larger margin.
    auto *shadow = new QGraphicsDropShadowEffect(content);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(8);
    shadow->setOffset(1, 1);
    content->setGraphicsEffect(shadow);

    // With `this` as context the shot is dropped if the pop-up is destroyed first.
    QTimer::singleShot(holdMs, Qt::PreciseTimer, this, &CMessageWidget::onTimout);
}

CMessageWidget::~CMessageWidget()
{
    qCDebug(lcShell).noquote() << "CMessageWidget::~CMessageWidget()" << "Massage delete!";
}

qint64 CMessageWidget::id() const
{
    return messageId;
}

void CMessageWidget::onTimout()
{
    // A shot armed before the close button was clicked can still arrive until the deferred
    // deletion runs.
    if (finished)
        return;
    // Starting from 1, the 38th step leaves about 0.018, below the 0.02 threshold, so the 39th
    // call deactivates, about 1.9 seconds after the fade began.
    if (!TransientFade::isOver(opacity)) {
        opacity = TransientFade::next(opacity);
        setWindowOpacity(opacity);
        QTimer::singleShot(TransientFade::tickMs, this, &CMessageWidget::onTimout);
    } else {
        deactivate();
    }
    update();
}

void CMessageWidget::deactivate()
{
    // Runs once: a fade step or a second close must not report the pop-up again.
    if (finished)
        return;
    // Set before the signal, so that a receiver calling deactivate again returns at the check
    // above.
    finished = true;
    opacity = 0;
    setWindowOpacity(opacity);
    hide();
    emit deactivated(messageId);
    // Deferred, because this may run inside the clicked signal of the close button, which is a
    // descendant of this widget.
    deleteLater();
}
