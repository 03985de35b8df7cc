/*
 * Plays one channel, live or from the archive, and keeps the panel, caption, timeline and previews
 * in step with it. Settings are stored in fields and reach the stream when nPlay() builds a key
 * from them and hands it to the collector. Frames, timelines and previews come in through
 * onVideoReceived(), updateTimeline() and updatePreview(). The data provider's timeout drives a
 * watchdog that restarts a stalled stream and fades out the unused panel.
 */
#include "cvideoplayer.h"

#include "caudioplayer.h"
#include "cabstractdataprovider.h"
#include "cconverter.h"
#include "cvideocodec.h"
#include "cvideocollector.h"
#include "cvideoplayerbackground.h"
#include "cvideoplayerbutton.h"
#include "cvideoplayercaption.h"
#include "cvideoplayerrecordindicator.h"
#include "cvideopreview.h"
#include "cvideoview.h"
#include "playerlog.h"

#include <QDataStream>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QtQuick/private/qquickrectangle_p.h>

#include <cmath>

namespace {

// Shared by all players: while it is not null, now() reads this clock instead of the system's.
QDateTime (*playerClock)() = nullptr;

const QTime midnight(0, 0);

// The timeline bitmap: byte i gives the flags of seconds 2i (low four bits)
// and 2i + 1 (high four bits); only one day's worth is read.
void readBitmap(const QByteArray &bitmap, Video::TimelineDay &day)
{
    // Each byte covers two seconds, so this limit keeps 2i + 1 inside the day. The caller must
    // pass a day that already has all its seconds.
    const int bytes = qMin(bitmap.size(), Video::secondsPerDay / 2);
    for (int i = 0; i < bytes; ++i) {
        const quint8 byte = quint8(bitmap.at(i));
        for (int k = 0; k < 4; ++k) {
            // For example, byte 0x21 at i = 5 sets flag 0 of second 10 and flag 1 of second 11.
            day[2 * i].flags[k] = (byte >> k) & 1;
            day[2 * i + 1].flags[k] = (byte >> (4 + k)) & 1;
        }
    }
}

// A preview answer's packets: the whole when it holds no separator, else
// every stretch after a separator (bytes before the first are dropped).
QList<QByteArray> previewPackets(const QByteArray &video)
{
    static const QByteArray separator("|frame|");
    int at = video.indexOf(separator);
    if (at < 0)
        return { video };
    QList<QByteArray> packets;
    while (at >= 0) {
        const int start = at + separator.size();
        const int next = video.indexOf(separator, start);
        // A length of -1 takes the rest of the data. "xx|frame|AB|frame|CD" gives "AB" and "CD";
        // two separators in a row give an empty packet, which updatePreview() skips.
        packets.append(video.mid(start, next < 0 ? -1 : next - start));
        at = next;
    }
    return packets;
}

QString dimentionIcon(int dimention)
{
    static const char *const icons[] = { "dimention_auto", "dimention_cif", "dimention_vga", "dimention_hd",
        "dimention_fhd", "dimention_d4k", "dimention_d8k" };
    // Any value outside 1 to 6 falls back to the auto icon, so the table is not read past its
    // ends.
    const char *name = dimention >= 1 && dimention <= 6 ? icons[dimention] : icons[0];
    return QStringLiteral("qrc:/Images/Icons/White/%1.svg").arg(QLatin1String(name));
}

double rounded(double value)
{
    // Halves go up for negative values too: -2.5 becomes -2, where std::round() would give -3.
    return std::floor(value + 0.5);
}

} // namespace

CVideoPlayer::CVideoPlayer(QQuickItem *parent)
    : QQuickItem(parent)
{
    construct(nullptr);
}

CVideoPlayer::CVideoPlayer(QQuickItem *parent, CAudioSink *sink)
    : QQuickItem(parent)
{
    construct(sink);
}

// Both constructors end here. The children are created before the signals are connected, because
// the slots use them without a null check.
void CVideoPlayer::construct(CAudioSink *sink)
{
    qRegisterMetaType<QList<QDate>>("QList<QDate>");
    setFlag(QQuickItem::ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    const QDateTime created = now();
    m_day = created.date();
    lastLeave = created;
    lastRestart = created;
    m_timeline = Video::TimelineDay(Video::secondsPerDay);

    // The z values stack the picture over the background, then the caption, panel, record sign and
    // selection tint. Later only the first two are swapped, to show or cover the picture.
    back = new CVideoPlayerBackground(this);
    back->setZ(0);
    view = new CVideoView(this);
    view->setZ(1);
    bar = new CVideoPlayerCaption(this);
    bar->setZ(2);
    bar->setVisible(false);
    panel = new CVideoPlayerControlPanel(this);
    panel->setZ(3);
    panel->setOpacity(0);
    indicator = new CVideoPlayerRecordIndicator(this);
    indicator->setPosition(QPointF(2, 2));
    indicator->setZ(4);
    selection = new QQuickRectangle(this);
    selection->setColor(QColor(230, 220, 210, 150));
    selection->setZ(5);
    selection->setVisible(false);
    panelAnimation = new QPropertyAnimation(panel, "opacity", this);
    panelAnimation->setDuration(250);
    sound = new CAudioPlayer(this, sink);
    previewCodec.reset(new CVideoCodec);

    panel->setCurrentDay(m_day);
    panel->updateTimeline();

    connect(this, &QQuickItem::widthChanged, this, &CVideoPlayer::onGeometryChanged);
    connect(this, &QQuickItem::heightChanged, this, &CVideoPlayer::onGeometryChanged);
    connect(view, &CVideoView::hoverEnter, this, &CVideoPlayer::onHoverEnter);
    connect(view, &CVideoView::hoverLeave, this, &CVideoPlayer::onHoverLeave);
    connect(panel, &CVideoPlayerControlPanel::mouseContains, this, &CVideoPlayer::onHoverEnter);
    // The provider is remembered, so that collector() and the destructor work with the one seen
    // here even if the global changes.
    hub = g_DATAPROVIDER;
    if (g_DATAPROVIDER)
        connect(g_DATAPROVIDER, &CAbstractDataProvider::timeout, this, &CVideoPlayer::onTimeout);
}

CVideoPlayer::~CVideoPlayer()
{
    if (hub) {
        // Disconnecting first keeps a timeout from reaching the player while it is being taken
        // down.
        disconnect(hub, nullptr, this, nullptr);
        if (CVideoCollector *videos = collector()) {
            videos->clear(m_server, this);
            videos->stop(this);
        }
    }
    previewCodec.reset();
}

void CVideoPlayer::setClock(QDateTime (*clock)())
{
    playerClock = clock;
}

QDateTime CVideoPlayer::now()
{
    return playerClock ? playerClock() : QDateTime::currentDateTime();
}

// Returns null without a provider, which the callers check: the player's state and signals then
// still change, but no stream is requested.
CVideoCollector *CVideoPlayer::collector() const
{
    return hub ? static_cast<CAbstractDataProvider *>(hub.data())->videoCollector() : nullptr;
}

// Properties.

void CVideoPlayer::setState(States value)
{
    // This setter only records and signals the state; nPlay(), nPause() and nStop() are what reach
    // the collector.
    if (value == m_state)
        return;
    m_state = value;
    emit stateChanged();
}

// Signals even when the state stays the same, so listeners also hear of a restart by a repeated
// nPlay().
void CVideoPlayer::setStateSignalled(States value)
{
    m_state = value;
    emit stateChanged();
}

void CVideoPlayer::setPosition(Positions value)
{
    if (value == m_position)
        return;
    m_position = value;
    emit positionChanged();
}

bool CVideoPlayer::mute() const
{
    return sound ? sound->mute() : false;
}

void CVideoPlayer::setMute(bool value)
{
    if (!sound)
        return;
    // The comparison has to come before the change, as afterwards both values would match.
    const bool changed = value != sound->mute();
    sound->setMute(value);
    if (changed)
        emit muteChanged();
}

int CVideoPlayer::volume() const
{
    return sound ? sound->volume() : 0;
}

void CVideoPlayer::setVolume(int value)
{
    if (sound && sound->setVolume(value))
        emit volumeChanged();
}

void CVideoPlayer::setFrameRate(int value)
{
    if (value == m_frameRate)
        return;
    m_frameRate = value;
    emit frameRateChanged();
}

void CVideoPlayer::setQuality(const QString &value)
{
    if (value == m_quality)
        return;
    m_quality = value;
    emit qualityChanged();
}

void CVideoPlayer::setNoSignal(bool value)
{
    if (value == m_noSignal)
        return;
    m_noSignal = value;
    emit noSignalChanged();
}

// Only stores the value, as setChannel() does: a running stream keeps its old source until the
// next nPlay().
void CVideoPlayer::setServer(int value)
{
    if (value == m_server)
        return;
    m_server = value;
    emit serverChanged();
}

void CVideoPlayer::setChannel(int value)
{
    if (value == m_channel)
        return;
    m_channel = value;
    emit channelChanged();
}

void CVideoPlayer::setDimention(int value)
{
    // A fixed resolution picked through selectDimention() wins over this setter. Unlike
    // storeDimention(), it does not restart the stream.
    if (m_chosen != Video::Auto || value == m_dimention)
        return;
    m_dimention = value;
    emit dimentionChanged();
}

void CVideoPlayer::setSpeed(int value)
{
    if (value == m_speed)
        return;
    m_speed = value;
    sound->setSpeed(value);
    emit speedChanged();
}

void CVideoPlayer::setFrom(const QDateTime &value)
{
    if (value == m_from)
        return;
    m_from = value;
    emit fromChanged();
}

void CVideoPlayer::setFrom(const QTime &value)
{
    // A bare time is taken on the selected day.
    setFrom(QDateTime(m_day, value));
}

void CVideoPlayer::setTo(const QDateTime &value)
{
    if (value == m_to)
        return;
    m_to = value;
    emit toChanged();
}

void CVideoPlayer::setSelected(bool value)
{
    if (value == m_selected)
        return;
    m_selected = value;
    selection->setVisible(value);
    emit selectedChanged();
}

bool CVideoPlayer::isClosable() const
{
    return bar->isClosable();
}

void CVideoPlayer::setClosable(bool value)
{
    if (value == bar->isClosable())
        return;
    bar->setClosable(value);
    emit closableChanged();
}

bool CVideoPlayer::isControlPanelEnable() const
{
    // The setting is kept as the panel's visibility, while fading changes only its opacity, so the
    // two do not disturb each other.
    return panel->isVisible();
}

void CVideoPlayer::setControlPanelEnable(bool value)
{
    if (value == panel->isVisible())
        return;
    panel->setVisible(value);
    emit controlPanelEnableChanged();
}

QString CVideoPlayer::caption() const
{
    return bar->text();
}

void CVideoPlayer::setCaption(const QString &value)
{
    if (value == bar->text())
        return;
    bar->setText(value);
    // An empty caption leaves the bar's visibility alone; close() is what hides it.
    if (!value.isEmpty())
        bar->setVisible(true);
    emit captionChanged();
}

QVariantList CVideoPlayer::availableDays() const
{
    QVariantList days;
    for (const QDate &day : m_days)
        days.append(day);
    return days;
}

// The stream.

CVideoPointer CVideoPlayer::streamKey() const
{
    const int w = int(width());
    // An archive key starts at m_from, which each shown frame moves forward, so playing after a
    // pause goes on from the last shown moment.
    CVideoPointer key = m_mode == Video::Realtime ? CVideoPointer::createRealtime(m_server, m_channel, w)
                                                  : CVideoPointer::createArchive(m_server, m_channel, m_from, m_to, w);
    // With Auto the key keeps the resolution it was created with.
    if (m_dimention != Video::Auto)
        key.setDimention(Video::Dimention(m_dimention));
    key.setSpeed(Video::Speed(m_speed));
    return key;
}

// Also serves to apply changed settings: calling it while playing hands the collector a key built
// from the current fields.
void CVideoPlayer::nPlay()
{
    if (CVideoCollector *videos = collector())
        videos->start(this, streamKey());
    setStateSignalled(Plaing);
}

// For the collector a pause is the same as a stop; only the signalled state differs. The archive
// position in m_from is kept.
void CVideoPlayer::nPause()
{
    if (CVideoCollector *videos = collector())
        videos->stop(this);
    setStateSignalled(Pausing);
}

void CVideoPlayer::nStop()
{
    if (CVideoCollector *videos = collector())
        videos->stop(this);
    setStateSignalled(Stoping);
}

// A playing stream is started again in either mode. A paused or stopped player starts only in
// archive mode, with a fresh timeline, and a live one stays as it is.
void CVideoPlayer::resume()
{
    if (m_state == Plaing) {
        nPlay();
    } else if (m_mode == Video::Archive) {
        requestTimeline();
        nPlay();
    }
}

void CVideoPlayer::setMode(int value)
{
    if (value == m_mode)
        return;
    // The mode must change first, because requestTimeline() and streamKey() read it further down.
    m_mode = value;
    indicator->setSign(false, 0);
    if (value == Video::Archive) {
        // The archive opens at the start of today with no end. Going back to live leaves the range
        // alone, since a realtime key does not use it.
        setFrom(QDateTime(now().date(), midnight));
        setTo(QDateTime());
        sound->setMode(Video::Archive);
        indicator->setVisible(false);
        requestTimeline();
    } else {
        sound->setMode(Video::Realtime);
        indicator->setVisible(true);
    }
    // The restart comes after the range is set, so that the new key contains it.
    if (m_state == Plaing)
        nPlay();
    emit modeChanged();
}

// Changes the day, its range and, in archive mode, the timeline. A running stream is not restarted
// here.
void CVideoPlayer::setDay(const QDate &value)
{
    if (!value.isValid() || value == m_day)
        return;
    m_day = value;
    panel->setCurrentDay(value);
    emit dayChanged();
    const bool today = value == now().date();
    setFrom(QDateTime(value, midnight));
    // Today is still being added to, so its range stays open; another day ends at 23:59:59.
    setTo(today ? QDateTime() : QDateTime(value, QTime(23, 59, 59)));
    if (m_mode == Video::Archive) {
        // Clearing first keeps the old day's marks off the panel while the answer is awaited, or
        // if the request fails.
        prepareTimeline();
        panel->updateTimeline();
        requestTimeline();
    }
}

void CVideoPlayer::onVideoReceived(const unsigned char *frame, int width, int height, const QTime &moment,
    bool writeFact, int writeReason, bool writeState, int writeMode)
{
    view->viewFrame(frame, width, height);
    // The first frame after a gap puts the picture back above the background, undoing the swap
    // made in onTimeout().
    if (!m_hasVideo) {
        view->setZ(1);
        back->setZ(0);
        m_hasVideo = true;
    }
    // Any write mode but zero locks the button and leaves its check mark as it was.
    if (writeMode != 0) {
        panel->setWriteEnable(false);
    } else {
        panel->setWriteEnable(true);
        panel->setWriteChecked(writeState);
    }
    if (m_mode == Video::Archive) {
        panel->setCurrentMoment(moment);
        // The shown moment keeps its date: a time far before the last shown
        // one means that playback went on past midnight.
        const QDateTime base = m_from.isValid() ? m_from : QDateTime(m_day, midnight);
        QDateTime shown(base.date(), moment);
        // After 23:59:58, a moment of 00:00:01 lies more than half a day back and moves to the
        // next date. A small step back, from 10:00:05 to 10:00:03, keeps its date.
        if (shown < base.addSecs(-Video::secondsPerDay / 2))
            shown = shown.addDays(1);
        // Written directly, without fromChanged(), so playback does not signal on every frame.
        m_from = shown;
        const QDateTime current = now();
        // Today's timeline keeps growing, so it is asked for again after more than 60 seconds.
        // Noting the time at the request keeps the following frames from asking again before the
        // answer arrives.
        if (m_day == current.date() && m_timelineTime.msecsTo(current.time()) > 60000) {
            requestTimeline();
            m_timelineTime = current.time();
        }
    } else {
        indicator->setSign(writeFact, writeReason);
    }
}

void CVideoPlayer::onVideoComplited()
{
    qCDebug(lcPlayer).noquote() << "CVideoPlayer::onVideoComplited !!!";
    // When the archive runs out, the position moves to the present, and the next nPlay() asks for
    // video from there on.
    if (m_mode != Video::Archive)
        return;
    const QDateTime current = now();
    panel->setCurrentMoment(current.time());
    m_from = current;
}

void CVideoPlayer::onDimentionsReceived(const QList<int> &dimentions)
{
    if (dimentions != m_dimentions)
        m_dimentions = dimentions;
}

void CVideoPlayer::onAudioReceived(const QVariantMap &params, const QByteArray &data)
{
    sound->onAudioReceived(params, data);
}

// Timelines and previews.

void CVideoPlayer::requestTimeline()
{
    if (CVideoCollector *videos = collector())
        videos->createTimeline(m_server, this, { { "mode", m_mode }, { "channel", m_channel }, { "day", m_day } });
}

void CVideoPlayer::prepareTimeline()
{
    m_timeline = Video::TimelineDay(Video::secondsPerDay);
}

void CVideoPlayer::updateTimeline(bool ok, const QByteArray &data)
{
    // A failed answer keeps the timeline already shown.
    if (!ok)
        return;
    prepareTimeline();
    const QVariantMap answer = CConverter::parseParams(data);
    QList<QDate> days;
    QDataStream daysStream(answer.value("days").toByteArray());
    daysStream >> days;
    // A damaged list of days is dropped as a whole rather than used in part.
    m_days = daysStream.status() == QDataStream::Ok ? days : QList<QDate>();
    QByteArray bitmap;
    QDataStream dataStream(answer.value("data").toByteArray());
    quint32 size = 0;
    dataStream >> size;
    if (dataStream.status() == QDataStream::Ok) {
        // A bitmap shorter than it says is read as far as it goes.
        bitmap.resize(int(qMin<quint32>(size, Video::secondsPerDay / 2)));
        // The stated size was capped above, so a huge number cannot cause a huge allocation.
        // readRawData() returns the bytes really read, or -1 on failure, which becomes an empty
        // bitmap.
        bitmap.resize(qMax(0, dataStream.readRawData(bitmap.data(), bitmap.size())));
    }
    readBitmap(bitmap, m_timeline);
    const QDateTime current = now();
    // Today's timeline is known up to now. Another day is marked as known to its end, and
    // onVideoReceived() does not refresh it.
    m_timelineTime = m_day == current.date() ? current.time() : QTime(23, 59, 59);
    panel->updateTimeline();
}

void CVideoPlayer::preparePreview(const QTime &time)
{
    onPreviewRequested(QDateTime(m_day, time));
}

void CVideoPlayer::onPreviewRequested(const QDateTime &moment)
{
    if (CVideoCollector *videos = collector())
        videos->createPreview(m_server, this, { { "channel", m_channel }, { "moment", moment } });
    panel->preview()->requestMoment(moment);
}

void CVideoPlayer::updatePreview(bool ok, const QByteArray &data)
{
    if (!ok)
        return;
    const QVariantMap answer = CConverter::parseParams(data);
    const int channel = answer.value("channel").toInt();
    const int type = answer.value("videotype").toInt();
    const QDateTime moment = answer.value("moment").toDateTime();
    const QByteArray video = answer.value("video").toByteArray();
    // Missing numbers read as 0, so these tests also drop an answer that lacks a field.
    if (!moment.isValid() || channel == 0 || type == 0 || video.isEmpty())
        return;
    QVector<CVideoCodec::Frame *> frames;
    // Packets are decoded in order until one succeeds, and of the frames gathered only the first
    // is shown.
    for (const QByteArray &packet : previewPackets(video)) {
        if (!packet.isEmpty() && previewCodec->decode(type, packet, frames))
            break;
    }
    if (!frames.isEmpty())
        panel->preview()->show(frames.first()->data, frames.first()->width, frames.first()->height, moment);
    // Every frame must be released here, including those not shown, and only after show() has read
    // its data.
    for (CVideoCodec::Frame *frame : frames)
        CVideoCodec::Frame::release(frame);
}

// Recording, resolution, speed, sound, position.

void CVideoPlayer::onWriteClicked()
{
    const bool checked = panel->writeChecked();
    // Asks for the opposite of what the button shows. The button is not switched here; its mark
    // follows the write state that comes with the frames.
    if (CVideoCollector *videos = collector())
        videos->manageRecord(streamKey(), !checked);
    emit writeClicked();
}

void CVideoPlayer::storeDimention(int value)
{
    // This test keeps a resize that ends in the same resolution from restarting the stream. A real
    // change needs the restart, because the resolution is part of the key.
    if (value == m_dimention)
        return;
    m_dimention = value;
    emit dimentionChanged();
    if (m_state == Plaing)
        nPlay();
}

void CVideoPlayer::onWidthChanged()
{
    if (m_chosen == Video::Auto)
        storeDimention(Video::dimention(int(width())));
}

// Serves height changes too; the resolution depends on the width alone, so they do not alter it.
void CVideoPlayer::onGeometryChanged()
{
    onWidthChanged();
    back->updatePosition();
    view->setSize(size());
    selection->setSize(size());
    bar->updatePosition();
}

void CVideoPlayer::selectDimention(int value)
{
    if (value == m_chosen)
        return;
    // m_chosen is the choice made, m_dimention the resolution in effect. With Auto the second is
    // worked out from the width, now and on each resize.
    m_chosen = value;
    if (value == Video::Auto) {
        panel->settingsButton()->setIcon(dimentionIcon(Video::Auto));
        storeDimention(Video::dimention(int(width())));
    } else {
        storeDimention(value);
        panel->settingsButton()->setIcon(dimentionIcon(value));
    }
}

void CVideoPlayer::onSpeedChanged(int value)
{
    if (value == m_speed)
        return;
    setSpeed(value);
    // Only archive playback is restarted for a new speed; a live stream runs on.
    if (m_mode == Video::Archive && m_state == Plaing)
        nPlay();
}

void CVideoPlayer::onPlayClicked()
{
    if (m_state == Plaing)
        nPause();
    else
        nPlay();
}

void CVideoPlayer::onModeClicked()
{
    setMode(m_mode == Video::Archive ? Video::Realtime : Video::Archive);
}

void CVideoPlayer::onMuteClicked()
{
    setMute(!mute());
    emit muteChanged();
}

void CVideoPlayer::onPositionClicked()
{
    // Only the property flips here; listeners to positionChanged(), such as the grid cell, do the
    // rest.
    setPosition(m_position == InFrame ? FullScreen : InFrame);
}

void CVideoPlayer::onCalendarClicked()
{
    emit calendarClicked();
}

void CVideoPlayer::onDimentionsClicked()
{
    emit dimentionsClicked();
}

// The watchdog and the panel's fading.

void CVideoPlayer::onTimeout()
{
    const QDateTime current = now();
    if (m_state == Plaing) {
        // After more than 1.5 seconds without a frame, the background is raised over the frozen
        // picture, slightly see-through.
        if (m_hasVideo && view->lastFrame().msecsTo(current) > 1500) {
            m_hasVideo = false;
            view->setZ(0);
            back->setZ(1);
            back->setOpacity(0.8);
        }
        // The 10 seconds count from the last restart, not from the stall. A stream that stalls
        // after a minute is therefore restarted at the same timeout, and after that at most once
        // every 10 seconds.
        if (!m_hasVideo && lastRestart.msecsTo(current) > 10000) {
            lastRestart = current;
            nStop();
            nPlay();
        }
    }
    // The panel fades once the pointer has been away for 3 seconds; the flag keeps later timeouts
    // from starting the fade again.
    if (!hovered && !panelHidden && lastLeave.secsTo(current) >= 3) {
        animatePanel(0);
        panelHidden = true;
    }
}

void CVideoPlayer::animatePanel(qreal to)
{
    panelAnimation->stop();
    // Starting from the current opacity avoids a jump when a fade is reversed halfway.
    panelAnimation->setStartValue(panel->opacity());
    panelAnimation->setEndValue(to);
    panelAnimation->start();
}

void CVideoPlayer::onHoverEnter()
{
    hovered = true;
    // Without a channel the panel stays hidden, as there is nothing to control.
    if (panelHidden && m_channel != 0) {
        animatePanel(1.0);
        panelHidden = false;
    }
}

void CVideoPlayer::onHoverLeave()
{
    hovered = false;
    // onTimeout() measures its 3 seconds from here.
    lastLeave = now();
}

// Closing and the mouse.

void CVideoPlayer::close()
{
    if (m_state == Plaing)
        nStop();
    // The fields are reset directly, without their change signals; listeners learn of it from
    // closeClicked().
    m_server = 0;
    m_channel = 0;
    m_dimention = Video::Auto;
    m_mode = Video::Realtime;
    m_speed = Video::X1;
    m_day = now().date();
    m_from = QDateTime();
    m_to = QDateTime();
    prepareTimeline();
    view->clear();
    panel->updateTimeline();
    panel->setOpacity(0);
    bar->setVisible(false);
    // Emitted last, so that listeners such as the grid cell find the player already reset.
    emit closeClicked();
}

void CVideoPlayer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressed = true;
    // Points are in the player's own coordinates, rounded to whole pixels; the cell selector maps
    // them to its own.
    emit mousePressed(rounded(event->localPos().x()), rounded(event->localPos().y()));
}

void CVideoPlayer::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (pressed)
        emit mouseMoved(rounded(event->localPos().x()), rounded(event->localPos().y()));
}

void CVideoPlayer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release without a press seen here is dropped, so each mouseReleased() has its
    // mousePressed().
    if (!pressed)
        return;
    pressed = false;
    emit mouseReleased(rounded(event->localPos().x()), rounded(event->localPos().y()));
}

void CVideoPlayer::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    onPositionClicked();
}
