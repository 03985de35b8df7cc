#pragma once
#include <QObject>
#include <QPixmap>
#include <QString>

// Holds a picture loaded from a file and names it by a URL.
class CPixmap : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString data READ data NOTIFY dataChanged)
public:
    explicit CPixmap(QObject *parent = nullptr);
    ~CPixmap() override;

    // "" without a picture, else "image://pixmap/" and a number naming the held picture.
    QString data() const;

    Q_INVOKABLE void load(const QString &url);
    Q_INVOKABLE void clear();
    Q_INVOKABLE QPixmap *pixmap() const { return picture; }

signals:
    void dataChanged();

private:
    QPixmap *picture = nullptr;
};
