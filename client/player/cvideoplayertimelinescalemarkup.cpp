/*
 * Draws a tick at every quarter hour and, where the level allows, a time label beside it.
 * updateLayouts builds one text layout per label, and painting finds it again by the same key of
 * hour and minute. A new level therefore shows its labels only after updateLayouts has run, and
 * that call schedules no repaint itself.
 */
#include "cvideoplayertimelinescalemarkup.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QTextLayout>
#include <QtQuick/private/qquicktextnode_p.h>

CVideoPlayerTimelineScaleMarkup::CVideoPlayerTimelineScaleMarkup(QQuickItem *scale)
    : QQuickItem(scale)
{
    setFlag(ItemHasContents);
    setPosition(QPointF(0, 0));
    setHeight(15);
}

CVideoPlayerTimelineScaleMarkup::~CVideoPlayerTimelineScaleMarkup()
{
    // The hash holds plain pointers and does not free the layouts by itself.
    qDeleteAll(layouts);
}

void CVideoPlayerTimelineScaleMarkup::updateLayouts()
{
    qDeleteAll(layouts);
    layouts.clear();
    QFont font;
    font.setWeight(75);
    font.setPixelSize(8);
    auto add = [&](int key, const QString &text) {
        auto *layout = new QTextLayout;
        layout->setCacheEnabled(true);
        layout->setText(text);
        layout->setFont(font);
        layouts.insert(key, layout);
    };
    for (int h = 0; h < 24; ++h) {
        const QString hour = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        if (m_level == 0) {
            add(h * 100, hour);
            continue;
        }
        // Higher levels add to the full hour: hour 7 has key 700 at level 1, also 730 at level 2,
        // and also 715 and 745 at level 3.
        add(h * 100, hour + QStringLiteral(":00"));
        if (m_level >= 2)
            add(h * 100 + 30, hour + QStringLiteral(":30"));
        if (m_level >= 3) {
            add(h * 100 + 15, hour + QStringLiteral(":15"));
            add(h * 100 + 45, hour + QStringLiteral(":45"));
        }
    }
}

QMap<int, QString> CVideoPlayerTimelineScaleMarkup::labels() const
{
    QMap<int, QString> result;
    // Copying from the unordered hash into a map puts the labels in order of time.
    for (auto it = layouts.cbegin(); it != layouts.cend(); ++it)
        result.insert(it.key(), it.value()->text());
    return result;
}

QSGNode *CVideoPlayerTimelineScaleMarkup::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data)
{
    Q_UNUSED(data)
    delete old;
    auto *root = new QSGNode;
    const double s = width();
    const QColor white(QStringLiteral("#FFFFFF"));
    for (int m = 0; m < 1440; m += 15) {
        // At a width of 1440, 06:30 is minute 390: its tick stands at x = 391 and runs from 11
        // down to 15.
        const double x = m * s / 1440 + 1;
        const int minutes = m % 60;
        const double top = minutes == 0 ? 9 : minutes == 30 ? 11 : 13;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 2);
        geometry->setDrawingMode(QSGGeometry::DrawLineStrip);
        geometry->setLineWidth(1);
        geometry->vertexDataAsPoint2D()[0].set(float(x), float(top));
        geometry->vertexDataAsPoint2D()[1].set(float(x), 15);
        auto *material = new QSGFlatColorMaterial;
        material->setColor(white);
        auto *line = new QSGGeometryNode;
        line->setGeometry(geometry);
        // The two ownership flags let the node free its geometry and material when the old tree is
        // deleted at the next paint.
        line->setFlag(QSGNode::OwnsGeometry);
        line->setMaterial(material);
        line->setFlag(QSGNode::OwnsMaterial);
        root->appendChildNode(line);

        const bool labelled = minutes == 0 || (minutes == 30 && m_level >= 2) || m_level == 3;
        // A key that updateLayouts did not build gives null, and the tick stays without a label.
        QTextLayout *layout = labelled ? layouts.value(m / 60 * 100 + minutes) : nullptr;
        if (!layout)
            continue;
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        auto *text = new QQuickTextNode(this);
        text->addTextLayout(QPointF(x + 1, 0), layout, white);
        root->appendChildNode(text);
    }
    return root;
}
