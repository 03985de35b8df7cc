/*
 * Hosts a QML page in a dialog without margins and gives it two context properties: `owner`, the
 * object passed in, and `dialog`, through which it can call changeWidgetWidth. That slot resizes
 * the dialog and centres it again.
 */
#include "fwebcamera.h"

#include "shellresources.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickWidget>
#include <QScreen>
#include <QVBoxLayout>

QPoint centredPosition(const QRect &available, const QSize &size)
{
    // An area of 1920 x 1040 at (0, 0) has its last pixel at (1919, 1039). For a 565 x 394 dialog
    // this gives 959 - 282 = 677 and 519 - 197 = 322.
    return QPoint((available.left() + available.right()) / 2 - size.width() / 2,
        (available.top() + available.bottom()) / 2 - size.height() / 2);
}

FWebCamera::FWebCamera(QWidget *parent, QObject *owner)
    : QDialog(parent)
    , owner(owner)
{
    initShellResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FWebCamera"));
    resize(565, 394);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    quickWidget = new QQuickWidget(this);
    quickWidget->setObjectName(QStringLiteral("quickWidget"));
    quickWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    // Loaded before the context properties exist: the page takes them up
    // when they are set.
    quickWidget->setSource(QUrl(QStringLiteral("qrc:/Dialogs/Items/Camera.qml")));
    verticalLayout->addWidget(quickWidget);

    setWindowTitle(QCoreApplication::translate("FWebCamera", "Web camera"));
    QMetaObject::connectSlotsByName(this);

    quickWidget->rootContext()->setContextProperty(QStringLiteral("owner"), owner);
    quickWidget->rootContext()->setContextProperty(QStringLiteral("dialog"), this);
}

void FWebCamera::changeWidgetWidth(int width)
{
    // Resized before centring, so that size() below is the new one. Without a primary screen the
    // new width stays and the position is left alone.
    resize(width, height());
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    move(centredPosition(primary->availableGeometry(), size()));
}
