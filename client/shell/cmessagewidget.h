#pragma once
#include <QColor>
#include <QWidget>

// Pop-up of one user-visible message: a coloured dot, a bold title, the text
// and a close cross in a 270 x 100 window. Held for 6 seconds, then faded out;
// reports `deactivated` once hidden and releases itself.
class CMessageWidget : public QWidget
{
    Q_OBJECT
public:
    enum Type {
        Notification = 0,
        Warning = 1,
        Error = 2
    };
    Q_ENUM(Type)

    // Colours of a type; any value outside 0 to 2 looks like a notification.
    struct Colours {
        QColor top;
        QColor bottom;
        QColor border;
    };
    static Colours colours(int type);

    // The creator moves the pop-up into place (screen coordinates) and shows it.
    CMessageWidget(QWidget *parent, Type type, const QString &title, const QString &text);
    ~CMessageWidget() override;

    // Creation time in milliseconds since the epoch.
    qint64 id() const;

signals:
    void deactivated(qint64 id);

public slots:
    // Hides the pop-up at once, reports it and releases it later.
    void deactivate();
    // One step of the fade.
    void onTimout();

private:
    qint64 messageId;
    double opacity;
    bool finished = false;
};
