#pragma once
#include "cvideogridindex.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

class CVideoGrid;
class CVideoPlayer;

// One cell of the observer grid with its own video player. Cells are made
// by the grid only; a cell made by QML has no player and belongs to no grid.
class CVideoGridItem : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoGridItem(QQuickItem *parent = nullptr);
    CVideoGridItem(const CVideoGridIndex &index, CVideoGrid *grid);

    Q_INVOKABLE CVideoPlayer *player() const { return m_player; }
    Q_INVOKABLE bool active() const { return m_active; }
    Q_INVOKABLE QString channelName() const { return m_channelName; }
    Q_INVOKABLE void view(int channel, const QString &name);

    CVideoGridIndex index() const { return m_index; }
    int channel() const { return m_channel; }
    bool selected() const { return m_selected; }
    void setSelected(bool value);
    // Lays the player out inside the cell with a 1-pixel border, unless the
    // player is shown somewhere else (full screen).
    void layoutPlayer();

signals:
    void viewed(int channel, const QString &name);
    void positionChanged();
    void calendarClicked();
    void dimentionsClicked();

public slots:
    void onCleared();
    void onWidthChanged();
    void onHeightChanged();
    void onPositionChanged();
    void onCalendarClicked();
    void onDimentionsClicked();

private:
    QPointer<CVideoGrid> grid;
    CVideoGridIndex m_index;
    CVideoPlayer *m_player = nullptr;
    int m_channel = 0;
    QString m_channelName;
    bool m_selected = false;
    bool m_active = false;
};
