#pragma once
#include <QQuickItem>

#include <memory>

class QTextLayout;

// The dark frame behind a plan camera's popup player, with "NO VIDEO" in its
// middle for the moments the player has no picture over it.
class CGraphicPlayerDecorator : public QQuickItem
{
    Q_OBJECT
public:
    explicit CGraphicPlayerDecorator(QQuickItem *parent = nullptr);
    ~CGraphicPlayerDecorator() override;

    // What a test may look at: the text and where it stands.
    QString text() const;
    QRectF textRect() const;

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    std::unique_ptr<QTextLayout> layout;
};
