/*
 * Runs one grid cell around its video player. view() gives the player a channel and starts it, and
 * onCleared() stops it and empties the cell. The player's mouse signals go to the grid's selector,
 * and its clicks are passed on as signals of the cell.
 */
#include "cvideogriditem.h"

#include "cvideogrid.h"
#include "cvideogridcellsselector.h"
#include "cvideoplayer.h"
#include "playerlog.h"

#include <QtGlobal>

CVideoGridItem::CVideoGridItem(QQuickItem *parent)
    : QQuickItem(parent)
{
}

// The grid must not be null and must already have its selector, since its server and selector are
// used here.
CVideoGridItem::CVideoGridItem(const CVideoGridIndex &index, CVideoGrid *grid)
    : QQuickItem(grid)
    , grid(grid)
    , m_index(index)
    , m_player(new CVideoPlayer(this))
{
    m_player->setMute(true);
    m_player->setServer(grid->server());
    CVideoGridCellsSelector *selector = grid->selector();
    connect(m_player, &CVideoPlayer::mousePressed, selector, &CVideoGridCellsSelector::onMousePressed);
    connect(m_player, &CVideoPlayer::mouseMoved, selector, &CVideoGridCellsSelector::onMouseMoved);
    connect(m_player, &CVideoPlayer::mouseReleased, selector, &CVideoGridCellsSelector::onMouseReleased);
    connect(m_player, &CVideoPlayer::positionChanged, this, &CVideoGridItem::onPositionChanged);
    connect(m_player, &CVideoPlayer::calendarClicked, this, &CVideoGridItem::onCalendarClicked);
    connect(m_player, &CVideoPlayer::dimentionsClicked, this, &CVideoGridItem::onDimentionsClicked);
    connect(m_player, &CVideoPlayer::closeClicked, this, &CVideoGridItem::onCleared);
    connect(this, &QQuickItem::widthChanged, this, &CVideoGridItem::onWidthChanged);
    connect(this, &QQuickItem::heightChanged, this, &CVideoGridItem::onHeightChanged);
}

void CVideoGridItem::view(int channel, const QString &name)
{
    m_channel = channel;
    m_channelName = name;
    m_active = true;
    if (!m_player)
        return;
    // The server is read again, so a change on the grid since construction takes effect. Server
    // and channel must be set before nPlay(), which builds the stream key from them.
    m_player->setServer(grid ? grid->server() : 0);
    m_player->setChannel(channel);
    m_player->setCaption(name);
    // Outside edit mode both settings stay as they were.
    if (grid && grid->editMode()) {
        m_player->setClosable(true);
        m_player->setControlPanelEnable(false);
    }
    m_player->nPlay();
    emit viewed(channel, name);
}

// Also runs after the player's own close(), so nStop() may be a second stop and signals the state
// again. Muting makes the next channel in this cell start silent.
void CVideoGridItem::onCleared()
{
    m_channel = 0;
    m_channelName.clear();
    m_active = false;
    if (!m_player)
        return;
    m_player->nStop();
    m_player->setChannel(0);
    m_player->setCaption(QString());
    m_player->setClosable(false);
    m_player->setMute(true);
}

void CVideoGridItem::setSelected(bool value)
{
    m_selected = value;
    if (m_player)
        m_player->setSelected(value);
}

void CVideoGridItem::layoutPlayer()
{
    if (!m_player || m_player->parentItem() != this)
        return;
    // The qualified name is needed because CVideoPlayer has its own setPosition(), which takes a
    // frame or full-screen value and hides the item's.
    m_player->QQuickItem::setPosition(QPointF(1, 1));
    // A 320 by 240 cell gives a 318 by 238 player; a cell under 2 pixels gives zero instead of a
    // negative size.
    m_player->setSize(QSizeF(qMax(0.0, width() - 2), qMax(0.0, height() - 2)));
    qCDebug(lcPlayer).nospace() << "width =" << m_player->width() << ", height = " << m_player->height();
}

void CVideoGridItem::onWidthChanged()
{
    layoutPlayer();
}

void CVideoGridItem::onHeightChanged()
{
    layoutPlayer();
}

void CVideoGridItem::onPositionChanged()
{
    if (!m_player)
        return;
    if (m_player->position() == CVideoPlayer::InFrame) {
        // This sets the QObject parent, that is the ownership; layoutPlayer() looks at the visual
        // parent.
        m_player->setParent(this);
        layoutPlayer();
        update();
    }
    emit positionChanged();
}

void CVideoGridItem::onCalendarClicked()
{
    emit calendarClicked();
}

void CVideoGridItem::onDimentionsClicked()
{
    emit dimentionsClicked();
}
