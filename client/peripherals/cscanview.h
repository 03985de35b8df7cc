#pragma once
#include <QPixmap>
#include <QQuickPaintedItem>

// Shows the scan of a visitor's document, or a placeholder for the kind of
// document while there is none.
class CScanView : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(int type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
public:
    enum Type { Document = 1, DriverLicence = 2 };

    explicit CScanView(QQuickItem *parent = nullptr);

    int type() const { return documentType; }
    // 1 or 2; other values are ignored.
    void setType(int type);
    QString source() const { return sourceText; }
    // Hexadecimal JPEG text; fewer than 100 bytes change nothing.
    void setSource(const QString &source);

    Q_INVOKABLE void setImage(const QString &path);
    Q_INVOKABLE void clear();

    void paint(QPainter *painter) override;

signals:
    void typeChanged();
    void sourceChanged();
    void changed();

private:
    int documentType = Document;
    QString sourceText;
    QPixmap picture;
};
