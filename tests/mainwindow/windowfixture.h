#pragma once
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

class CDataProvider;
class CFakeScreens;
class FMain;
class QMdiSubWindow;
class QQuickWidget;

// What the main window tests share: the hub as g_DATAPROVIDER, made-up
// screens and the main window on them, with an empty settings store.
class WindowFixture
{
public:
    explicit WindowFixture(int screens = 1, bool admin = false);
    ~WindowFixture();

    // A test page titled `title`, with a provider named after it and the
    // context property `section`.
    QQuickWidget *page(const QString &title, const QVariant &screen = QVariant());
    // Opens a test page on the screen and returns its sub-window.
    QMdiSubWindow *open(const QString &title, int screen);
    // Titles of the sub-windows of a screen's area, in creation order.
    QStringList titles(int screen) const;
    // Title of the active sub-window of a screen's area.
    QString activeTitle(int screen) const;

    // A server record of the hub, in use, and its menu rules as a
    // "createConnection(void)" reply would set them.
    void addServer(int id, const QString &name);
    void replyRules(int server, const QVector<QVector<QVariant>> &rows);

    static void clearSettings();

    std::unique_ptr<CDataProvider> hub;
    CFakeScreens *screens = nullptr;
    std::unique_ptr<FMain> window;
};

// One rule row: category, section, flags 1 to 5, caption, description, icon, order.
QVector<QVariant> ruleRow(const QString &category, const QString &section, int order,
    const QString &caption = QString(), const QString &icon = QString(), bool visible = true,
    const QString &description = QString());
