#pragma once
#include <QFont>
#include <QQuickItem>

// The small time label above one end of a recording interval.
class CVideoDayReferenceDescriptor : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit CVideoDayReferenceDescriptor(QQuickItem *parent = nullptr);

    QString text() const { return shown; }
    void setText(const QString &text);

signals:
    void textChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QString shown = QStringLiteral("00:00");
    QFont font;
};
