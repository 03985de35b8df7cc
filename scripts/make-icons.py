#!/usr/bin/env python3
"""Makes the client's icon set: one small monochrome SVG per icon path the
pages and native items name, under client/resources/icons/<folder>/, and the
resource file icons.qrc that maps them to /Images/Icons/<folder>/<file>; and
the main window's category and section icons under
client/mainwindow/resources/icons/ (its own resource file names them).

Each picture is a symbol of the Breeze icon theme (Debian's
breeze-icon-theme, LGPL-3; see LICENSE-breeze.txt beside the icons) that the
table THEME maps it to, recoloured to its folder's one colour on a
transparent canvas, so that the QML kit can tint it through its alpha. Where
no symbol fits, the picture is a plain shape of this script's own. A path
that another resource file of the client already holds keeps that file's
picture: icons.qrc names the same file, so the pages find it wherever they
are shown, whether or not the window that owns the other file was made.

Usage: scripts/make-icons.py            (writes the files)
       scripts/make-icons.py --check    (exit 1 when a file is missing or stale)
"""
import os
import re
import sys
import zlib

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(TOP, 'client', 'resources', 'icons')
MAIN_OUT = os.path.join(TOP, 'client', 'mainwindow', 'resources', 'icons')
BREEZE = '/usr/share/icons/breeze'
LICENCE = """The symbols of these icons come from the Breeze icon theme
(https://invent.kde.org/frameworks/breeze-icons, Debian package
breeze-icon-theme), Copyright 2014 Uri Herrera and the KDE contributors,
licensed under the GNU Lesser General Public License, version 3 or later
(LGPL-3+; /usr/share/common-licenses/LGPL-3 on Debian). scripts/make-icons.py
recolours them; the pictures it draws itself where no symbol fits are the
client's own.
"""

ICONS = """
Controls/Camera.svg Controls/Down.svg Controls/Up.svg Controls/checkbox_indicator_checked.svg
Controls/checkbox_indicator_unchecked.svg Controls/clear.svg Controls/collapse.svg
Controls/copy.svg Controls/date.svg Controls/delete.svg Controls/expand.svg Controls/list.svg
Controls/loader.svg Controls/select.svg Controls/spinbox_down.svg Controls/spinbox_up.svg
Elements/camera.svg Elements/finger_empty.svg Elements/finger_error.svg
Elements/finger_press.svg Elements/finger_rise.svg Elements/finger_success.svg Gradients/vertical.svg Green/Female.svg Green/FemaleExchange.svg
Green/FemaleSuperuser.svg Green/FemaleSuperuserExchange.svg Green/Male.svg
Green/MaleExchange.svg Green/MaleSuperuser.svg Green/MaleSuperuserExchange.svg Green/Work.svg
Grey/account.svg Grey/avatar_female.svg Grey/avatar_male.svg Grey/brightness.svg Grey/character.svg
Grey/characteristics.svg Grey/contrast.svg Grey/clear_grey.svg Grey/delete.svg Grey/districts_1.svg
Grey/districts_2.svg Grey/districts_3.svg Grey/districts_4.svg Grey/districts_5.svg
Grey/districts_6.svg Grey/districts_7.svg Grey/districts_8.svg Grey/document.svg
Grey/driver_license.svg Grey/editor_background_grey.svg Grey/editor_settings_grey.svg
Grey/guard.svg Grey/internet.svg Grey/left.svg Grey/leftAll.svg Grey/logo_horizontal.svg
Grey/more.svg Grey/right.svg Grey/rightAll.svg Grey/saturation.svg Grey/search.svg Grey/sharpness.svg
Grey/sync_grey.svg
Grey/unguard.svg Grey/visor.svg Red/Unwork.svg Sections/AbsenceReasons.svg
Sections/Activity.svg Sections/ClientSettings.svg Sections/Controllers.svg
Sections/Districts.svg Sections/Duties.svg Sections/ExchangeAgents.svg Sections/InfoSendingRules.svg Sections/Modules.svg
Sections/Observers.svg Sections/OpsDevices.svg Sections/ParkingDevices.svg Sections/Persons.svg
Sections/Plans.svg Sections/Posts.svg Sections/Profiles.svg Sections/Quit.svg Sections/RegimViolationRules.svg
Sections/Schedules.svg Sections/ScreenNumbers.svg Sections/ServerSettings.svg
Sections/SkudChannels.svg Sections/SkudRouts.svg Sections/Tasks.svg Sections/VideoChanels.svg Sections/WorkAccountingRules.svg
White/Area.svg
White/Areas.svg White/Areas_1.svg White/Areas_2.svg White/Areas_3.svg White/Areas_4.svg
White/Attantion.svg White/Back.svg White/Block.svg White/Camera.svg White/Characteristics.svg
White/Color.svg White/ConnectionSettings.svg White/Controllers.svg White/Details.svg
White/Districts_1.svg White/Districts_2.svg White/Districts_3.svg White/Districts_4.svg
White/Districts_5.svg White/Districts_6.svg White/Districts_7.svg White/Districts_8.svg
White/Door.svg White/DoorAlarm.svg White/DoorBlock.svg White/DoorEntry.svg White/DoorExit.svg White/DoorUnlock.svg White/Edit.svg
White/EmMarine.svg White/Entry.svg White/Error.svg White/EventAntipassback.svg
White/EventAuth.svg White/EventBlocked.svg White/EventButton.svg White/EventCallFailure.svg
White/EventCalling.svg White/EventCar.svg White/EventTalk.svg White/EventTalkBreak.svg
White/EventCracked.svg White/EventFire.svg White/EventHighTemperature.svg
White/EventLeftOpen.svg White/EventMalfunction.svg White/EventMalfunctionFixed.svg
White/EventNonePass.svg White/EventNormal.svg White/EventOperator.svg White/EventOutsider.svg
White/EventRegime.svg White/EventSabotage.svg White/EventScript.svg White/EventUnknown.svg
White/Exit.svg White/Face.svg White/False.svg White/Filter.svg White/Finger.svg
White/Finish.svg White/Fire.svg White/Forward.svg White/FullWeek.svg White/Holydays.svg
White/IntercomDevices.svg White/Item.svg White/JustifyAbsend.svg White/Left.svg
White/Magnet.svg White/MainStream.svg White/Mechanism.svg White/Mode_0.svg White/Modes.svg
White/New.svg White/Number.svg White/PDF.svg White/PassesSettings.svg White/Password.svg
White/Period.svg White/Persons_2.svg White/Print.svg White/RemoteWork.svg White/Reports.svg
White/Retina.svg White/Right.svg White/Save.svg White/Script.svg White/Server.svg
White/Servers.svg White/Start.svg White/SubStream.svg White/Tcp.svg White/Text.svg
White/TimeZones.svg White/Timeout.svg White/Timer.svg White/True.svg White/Turnstile.svg
White/Uart.svg White/User.svg White/Users.svg White/VideoCamera.svg White/VideoChannels.svg
White/VideoDevices.svg White/VideoSettings.svg White/Violation.svg White/XML.svg White/add.svg
White/ble.svg White/calendar.svg White/clear.svg White/copy.svg White/delete.svg
White/dimention_auto.svg White/dimention_cif.svg White/dimention_d4k.svg
White/dimention_d8k.svg White/dimention_fhd.svg White/dimention_hd.svg White/dimention_vga.svg
White/favourite.svg White/logo.svg White/male.svg White/ops_section_0.svg
White/ops_section_1.svg White/ops_section_2.svg White/ops_section_3.svg White/ops_section_4.svg
White/ops_section_5.svg White/options.svg White/player_archive.svg White/player_bx2.svg
White/player_bx4.svg White/player_fullscreen.svg White/player_fx16.svg White/player_fx2.svg
White/player_fx4.svg White/player_fx8.svg White/player_inframe.svg White/player_mute.svg
White/player_pause.svg White/player_play.svg White/player_realtime.svg White/player_sound.svg
White/player_x1.svg White/rfid_card.svg White/select.svg White/unfavourite.svg
White/unknown_person.svg White/update.svg White/write.svg White/write_checked.svg
White/write_indicator_1.svg White/write_indicator_2.svg White/write_indicator_3.svg
White/xlsx.svg groupment_1.svg groupment_2.svg groupment_3.svg
White/ReportType_0.svg White/ReportType_1.svg White/ReportType_2.svg White/Sum.svg White/Chart_0.svg White/Chart_1.svg
White/Chart_2.svg White/Chart_3.svg White/Chart_4.svg White/Chart_5.svg
White/videogrid_1x1.svg White/videogrid_2x2.svg White/videogrid_3x3.svg White/videogrid_3x31.svg
White/videogrid_4x4.svg White/videogrid_4x41.svg White/videogrid_4x42.svg White/videogrid_nxn.svg
White/videogrid_split.svg White/videogrid_union.svg
White/Email.svg White/Sms.svg White/Telegram.svg White/Success.svg White/Message.svg
"""

# Fill colour by folder; the kit tints most pictures, the rest show as drawn.
FOLDER_COLOURS = {
    'White': '#FFFFFF', 'Controls': '#FFFFFF', 'Categories': '#FFFFFF',
    'Grey': '#77848C', 'Sections': '#77848C', 'Elements': '#77848C',
    'Green': '#6BC57F', 'Red': '#B8623D', 'Gradients': '#000000',
}

# Shapes on a 24 x 24 grid; "S" strokes in the fill colour, "F" fills.
SHAPES = {
    'cross':   'S:M6 6 L18 18 M18 6 L6 18',
    'check':   'S:M5 12.5 L10 17 L19 7',
    'left':    'S:M15 5 L8 12 L15 19',
    'right':   'S:M9 5 L16 12 L9 19',
    'leftAll': 'S:M12 5 L5 12 L12 19 M19 5 L12 12 L19 19',
    'rightAll': 'S:M5 5 L12 12 L5 19 M12 5 L19 12 L12 19',
    'up':      'S:M5 15 L12 8 L19 15',
    'down':    'S:M5 9 L12 16 L19 9',
    'plus':    'S:M12 5 L12 19 M5 12 L19 12',
    'minus':   'S:M5 12 L19 12',
    'error':   'F:M12 2 A10 10 0 1 1 11.99 2 Z M11 6 L13 6 L13 14 L11 14 Z M11 16 L13 16 L13 18 L11 18 Z',
    'block':   'S:M12 3 A9 9 0 1 1 11.99 3 Z M5.6 5.6 L18.4 18.4',
    'search':  'S:M10 3 A7 7 0 1 1 9.99 3 Z M15 15 L21 21',
    'edit':    'S:M4 20 L4 16 L16 4 L20 8 L8 20 Z M13 7 L17 11',
    'text':    'F:M4 4 L20 4 L20 8 L14 8 L14 20 L10 20 L10 8 L4 8 Z',
    'list':    'S:M4 6 L20 6 M4 12 L20 12 M4 18 L20 18',
    'person':  'F:M12 3 A4.5 4.5 0 1 1 11.99 3 Z M3 21 C3 15 7 13 12 13 C17 13 21 15 21 21 Z',
    'play':    'F:M7 4 L19 12 L7 20 Z',
    'pause':   'F:M6 4 L10 4 L10 20 L6 20 Z M14 4 L18 4 L18 20 L14 20 Z',
    'timer':   'S:M12 3 A9 9 0 1 1 11.99 3 Z M12 7 L12 12 L16 14',
    'door':    'F:M5 2 L19 2 L19 22 L5 22 Z M15 11 L17 11 L17 13 L15 13 Z',
    'camera':  'F:M2 7 L15 7 L15 17 L2 17 Z M16 10 L22 6 L22 18 L16 14 Z',
    'doc':     'F:M5 2 L14 2 L19 7 L19 22 L5 22 Z',
    'star':    'F:M12 2 L15 9 L22 9 L16.5 13.5 L18.5 21 L12 16.5 L5.5 21 L7.5 13.5 L2 9 L9 9 Z',
    'circle':  'F:M12 3 A9 9 0 1 1 11.99 3 Z',
    # The observer editor's grid templates, free size, split and join.
    'videogrid_1x1': 'S:M4 4 L20 4 L20 20 L4 20 Z',
    'videogrid_2x2': 'S:M4 4 L20 4 L20 20 L4 20 Z M12 4 L12 20 M4 12 L20 12',
    'videogrid_3x3': 'S:M4 4 L20 4 L20 20 L4 20 Z M9.33 4 L9.33 20 M14.67 4 L14.67 20 M4 9.33 L20 9.33 M4 14.67 L20 14.67',
    'videogrid_3x31': 'S:M4 4 L20 4 L20 20 L4 20 Z M14.67 4 L14.67 20 M4 14.67 L20 14.67 M14.67 9.33 L20 9.33 M9.33 14.67 L9.33 20',
    'videogrid_4x4': 'S:M4 4 L20 4 L20 20 L4 20 Z M8 4 L8 20 M12 4 L12 20 M16 4 L16 20 M4 8 L20 8 M4 12 L20 12 M4 16 L20 16',
    'videogrid_4x41': 'S:M4 4 L20 4 L20 20 L4 20 Z M8 4 L8 20 M16 4 L16 20 M4 8 L20 8 M4 16 L20 16 M12 4 L12 8 M12 16 L12 20 M4 12 L8 12 M16 12 L20 12',
    'videogrid_4x42': 'S:M4 4 L20 4 L20 20 L4 20 Z M16 4 L16 20 M4 16 L20 16 M16 8 L20 8 M16 12 L20 12 M8 16 L8 20 M12 16 L12 20',
    'videogrid_nxn': 'S:M4 4 L20 4 L20 20 L4 20 Z M10 4 L10 20 M4 10 L20 10 M14 14 L18 18 M18 14 L14 18',
    'videogrid_split': 'S:M4 4 L10 4 L10 10 L4 10 Z M14 4 L20 4 L20 10 L14 10 Z M4 14 L10 14 L10 20 L4 20 Z M14 14 L20 14 L20 20 L14 20 Z',
    'videogrid_union': 'S:M4 4 L20 4 L20 20 L4 20 Z M8 12 L16 12 M12 8 L12 16',

    'ring':    'S:M12 4 A8 8 0 1 1 11.99 4 Z',
    'square':  'F:M4 4 L20 4 L20 20 L4 20 Z',
    'gradient': 'G',
}

# The first rule whose pattern is found in the file name picks the shape.
RULES = [
    (r'^videogrid_', None),
    (r'^(delete|clear|clear_grey|False|Unwork)$', 'cross'),
    (r'^(True|checkbox_indicator_checked|write_checked|Work|Finish)$', 'check'),
    (r'checkbox_indicator_unchecked', 'ring'),
    (r'^(left|Left|Back)$', 'left'), (r'^(right|Right|Forward)$', 'right'),
    (r'^leftAll$', 'leftAll'), (r'^rightAll$', 'rightAll'),
    (r'^(Up|spinbox_up|collapse)$', 'up'), (r'^(Down|spinbox_down|expand)$', 'down'),
    (r'^(add|New)$', 'plus'), (r'^(Error|Attantion|Violation)$', 'error'),
    (r'Block|Blocked', 'block'), (r'^search$', 'search'),
    (r'^(Edit|write)$', 'edit'), (r'^Text$', 'text'),
    (r'^(list|options|more|Details|Filter)$', 'list'),
    (r'Male|Female|male|person|User|avatar|character|account|Persons|Face', 'person'),
    (r'play|Start|realtime', 'play'), (r'pause', 'pause'),
    (r'Timer|Timeout|TimeZones|Period|calendar|date|Schedules|loader|update|sync', 'timer'),
    (r'Door|Turnstile|Magnet|Mechanism|Entry|Exit', 'door'),
    (r'Camera|camera|Video|Observers|Stream', 'camera'),
    (r'PDF|XML|xlsx|document|Reports|Print|copy|Script|Text', 'doc'),
    (r'favourite', 'star'), (r'^vertical$', 'gradient'),
    (r'^Event', 'circle'), (r'_\d+$', 'square'),
]


# Icon name (the file name without ".svg"; "Folder/name" where one folder's
# picture differs) -> Breeze symbol, as found under /usr/share/icons/breeze.
# Names left out keep this script's own shapes: the arrows, ticks and marks
# whose one-pixel symbols fade when drawn small or large.
THEME = {
    # commands
    'add': 'actions/22/list-add', 'New': 'actions/22/document-new', 'delete': 'actions/22/edit-delete',
    'Grey/delete': 'actions/22/window-close', 'clear': 'actions/22/edit-clear',
    'clear_grey': 'actions/22/edit-clear', 'Controls/clear': 'actions/22/edit-clear',
    'Controls/delete': 'actions/22/edit-delete', 'copy': 'actions/22/edit-copy',
    'Edit': 'actions/22/document-edit', 'write': 'actions/22/document-edit',
    'Save': 'actions/22/document-save', 'Print': 'actions/22/document-print',
    'select': 'actions/22/edit-select', 'update': 'actions/22/view-refresh',
    'sync_grey': 'actions/22/view-refresh', 'Filter': 'actions/22/view-filter',
    'options': 'actions/22/configure', 'list': 'actions/22/view-list-details',
    'Details': 'actions/22/documentinfo', 'False': 'actions/22/dialog-cancel',
    'favourite': 'emblems/22/rating', 'unfavourite': 'emblems/22/rating-unrated',
    'Password': 'status/22/dialog-password', 'Number': 'actions/22/tag', 'Text': 'actions/22/draw-text',
    'Color': 'actions/22/color-picker', 'Item': 'actions/22/tag',
    # files and documents
    'PDF': 'mimetypes/22/application-pdf', 'XML': 'mimetypes/22/text-xml',
    'xlsx': 'mimetypes/22/x-office-spreadsheet', 'document': 'mimetypes/22/x-office-document',
    'Reports': 'actions/22/office-report',
    # report designer: the demo's report types, the sum and the six chart kinds
    'ReportType_0': 'actions/22/office-report', 'ReportType_1': 'actions/22/office-chart-bar', 'ReportType_2': 'actions/22/office-chart-area',
    'Sum': 'actions/22/gnumeric-autosum', 'Chart_0': 'actions/22/office-chart-pie',
    'Chart_1': 'actions/22/office-chart-ring', 'Chart_2': 'actions/22/office-chart-bar',
    'Chart_3': 'actions/22/office-chart-line', 'Chart_4': 'actions/22/office-chart-area',
    'Chart_5': 'actions/22/office-chart-scatter',
    'Controls/date': 'actions/22/view-calendar-day',
    'calendar': 'actions/22/view-calendar', 'Controls/Camera': 'devices/22/camera-photo',
    # people
    'User': 'actions/22/user', 'Users': 'actions/22/system-users', 'account': 'places/22/user-identity',
    'character': 'actions/22/identity', 'characteristics': 'actions/22/view-list-details',
    # the imaging sliders of a video channel
    'brightness': 'actions/22/brightness-high', 'contrast': 'actions/22/contrast',
    'saturation': 'actions/22/color-fill', 'sharpness': 'actions/22/sharpenimage',
    'Characteristics': 'actions/22/view-list-details', 'Persons_2': 'actions/22/system-users',
    'male': 'actions/22/user', 'unknown_person': 'actions/22/im-invisible-user',
    'avatar_male': 'actions/22/user', 'avatar_female': 'actions/22/user', 'Face': 'emotes/22/face-smile',
    'Finger': 'actions/22/fingerprint', 'Retina': 'actions/22/redeyes',
    'driver_license': 'actions/22/view-certificate', 'rfid_card': 'actions/22/view-barcode',
    'EmMarine': 'actions/22/view-barcode', 'guard': 'status/22/security-high',
    'unguard': 'status/22/security-low', 'visor': 'devices/22/monitor', 'internet': 'actions/22/globe',
    # devices, doors and events
    'Camera': 'devices/22/camera-web', 'VideoCamera': 'devices/22/camera-web',
    'Elements/camera': 'devices/22/camera-web', 'finger_empty': 'actions/22/fingerprint',
    'finger_press': 'actions/22/fingerprint', 'finger_rise': 'actions/22/fingerprint',
    'finger_success': 'actions/22/fingerprint', 'finger_error': 'actions/22/fingerprint', 'VideoDevices': 'devices/22/camera-web',
    'VideoChannels': 'devices/22/video-television', 'VideoSettings': 'actions/22/configure',
    'MainStream': 'devices/22/video-television', 'SubStream': 'devices/22/video-television',
    'Server': 'places/22/network-server', 'Servers': 'places/22/server-database',
    'ConnectionSettings': 'actions/22/network-connect', 'Tcp': 'devices/22/network-wired',
    'Uart': 'devices/22/input-keyboard', 'Controllers': 'devices/22/computer',
    'EventCalling': 'actions/22/call-start', 'EventCallFailure': 'actions/22/call-stop',
    'EventTalk': 'actions/22/headphones', 'EventTalkBreak': 'actions/22/call-stop',
    'IntercomDevices': 'actions/22/mail-send', 'Door': 'actions/22/lock',
    'DoorBlock': 'actions/22/object-locked', 'DoorUnlock': 'actions/22/unlock',
    'DoorAlarm': 'actions/22/notifications', 'Block': 'actions/22/object-locked',
    'Exit': 'actions/22/application-exit', 'Turnstile': 'actions/22/media-repeat-all',
    'Magnet': 'actions/22/lock', 'Mechanism': 'actions/22/configure', 'Fire': 'actions/22/flashlight-on',
    'Modes': 'actions/22/view-media-equalizer', 'Mode_0': 'actions/22/view-media-equalizer',
    'PassesSettings': 'actions/22/configure', 'RemoteWork': 'actions/22/globe',
    'JustifyAbsend': 'actions/22/view-task', 'Area': 'actions/22/draw-rectangle',
    'Areas': 'actions/22/map-flat', 'TimeZones': 'actions/22/view-time-schedule',
    'Timer': 'actions/22/chronometer', 'Timeout': 'actions/22/chronometer',
    'Period': 'actions/22/view-calendar-week', 'Holydays': 'actions/22/view-calendar-holiday',
    'FullWeek': 'actions/22/view-calendar-week', 'Start': 'actions/22/media-playback-start',
    'Finish': 'actions/22/media-playback-stop', 'EventButton': 'actions/22/hand',
    'EventCar': 'applets/22/car', 'EventOperator': 'actions/22/user',
    'EventOutsider': 'actions/22/im-invisible-user', 'EventLeftOpen': 'actions/22/unlock',
    'EventBlocked': 'actions/22/object-locked', 'EventRegime': 'actions/22/view-time-schedule',
    'EventHighTemperature': 'status/22/temperature-normal', 'EventMalfunction': 'actions/22/tools-report-bug',
    'EventFire': 'actions/22/flashlight-on', 'EventNonePass': 'actions/22/dialog-cancel',
    'EventAntipassback': 'actions/22/media-repeat-all', 'EventSabotage': 'actions/22/hand',
    # notification agents
    'Email': 'actions/22/mail-mark-unread', 'Sms': 'actions/22/dialog-messages',
    'Telegram': 'actions/22/document-send', 'Success': 'actions/22/dialog-ok',
    'Message': 'actions/22/mail-message-new-list',
    # the video player
    'player_play': 'actions/22/media-playback-start', 'player_pause': 'actions/22/media-playback-pause',
    'player_mute': 'status/22/audio-volume-muted', 'player_sound': 'status/22/audio-volume-high',
    'player_fullscreen': 'actions/22/view-fullscreen', 'player_fx2': 'actions/22/media-seek-forward',
    'player_fx4': 'actions/22/media-seek-forward', 'player_fx8': 'actions/22/media-seek-forward',
    'player_fx16': 'actions/22/media-seek-forward', 'player_bx2': 'actions/22/media-seek-backward',
    'player_bx4': 'actions/22/media-seek-backward', 'player_archive': 'actions/22/view-history',
    'player_realtime': 'actions/22/media-record', 'player_inframe': 'actions/22/zoom-fit-best',
    # the main window's menu categories
    'Categories/Access': 'actions/22/lock', 'Categories/Constructors': 'actions/22/run-build',
    'Categories/Contingent': 'actions/22/system-users', 'Categories/Devices': 'devices/22/computer',
    'Categories/Observers': 'devices/22/camera-web', 'Categories/Plans': 'actions/22/map-flat',
    'Categories/Statistics': 'actions/22/view-statistics',
    'Categories/TimeZones': 'actions/22/view-time-schedule', 'Categories/Vizors': 'actions/22/view-visible',
    # and their sections
    'Sections/Absences': 'actions/22/view-calendar-timeline',
    'Sections/AbsenceReasons': 'actions/22/view-task', 'Sections/Activity': 'actions/22/view-process-all',
    'Sections/Advinced': 'actions/22/configure', 'Sections/Areas': 'actions/22/map-flat',
    'Sections/ClientSettings': 'actions/22/configure', 'Sections/Controllers': 'devices/22/computer',
    'Sections/Districts': 'actions/22/view-list-tree', 'Sections/Duties': 'actions/22/view-calendar-workweek',
    'Sections/EmMarine': 'actions/22/view-barcode', 'Sections/Events': 'actions/22/notifications',
    'Sections/ExchangeAgents': 'actions/22/exchange-positions',
    'Sections/Holydays': 'actions/22/view-calendar-holiday', 'Sections/InfoAgents': 'actions/22/mail-send',
    'Sections/InfoSendingRules': 'actions/22/mail-mark-important',
    'Sections/IntercomAbonents': 'actions/22/view-pim-contacts',
    'Sections/IntercomDevices': 'actions/22/mail-send',
    'Sections/IntercomEvents': 'actions/22/view-pim-journal', 'Sections/Modules': 'actions/22/help-about',
    'Sections/Observers': 'devices/22/camera-web', 'Sections/OpsDevices': 'actions/22/flashlight-on',
    'Sections/ParkingCars': 'applets/22/car', 'Sections/ParkingDevices': 'applets/22/car',
    'Sections/Persons': 'actions/22/system-users', 'Sections/PlanEditor': 'actions/22/document-edit',
    'Sections/Plans': 'actions/22/map-flat', 'Sections/Posts': 'actions/22/identity',
    'Sections/ProductionCalendar': 'actions/22/view-calendar',
    'Sections/Profiles': 'actions/22/user-group-properties', 'Sections/Quit': 'actions/22/application-exit',
    'Sections/RegimViolationRules': 'actions/22/view-time-schedule-calculus',
    'Sections/Reports': 'actions/22/office-report', 'Sections/ReportsEditor': 'actions/22/document-edit',
    'Sections/Schedules': 'actions/22/view-time-schedule', 'Sections/ScreenNumbers': 'devices/22/monitor',
    'Sections/ScriptEditor': 'actions/22/code-block', 'Sections/Scripts': 'actions/22/code-context',
    'Sections/ServerSettings': 'places/22/network-server', 'Sections/Simple': 'actions/22/view-list-details',
    'Sections/SkudChannels': 'actions/22/network-connect',
    'Sections/SkudPasses': 'actions/22/view-certificate',
    'Sections/SkudRouts': 'actions/22/path-mode-polyline',
    'Sections/Statistics': 'actions/22/view-statistics', 'Sections/Tasks': 'actions/22/view-pim-tasks',
    'Sections/VideoChanels': 'devices/22/video-television', 'Sections/VideoDevices': 'devices/22/camera-web',
    'Sections/VideoServerSchedules': 'actions/22/view-time-schedule',
    'Sections/Visors': 'actions/22/view-visible', 'Sections/WorkAccounting': 'actions/22/chronometer',
    'Sections/WorkAccountingRules': 'actions/22/view-time-schedule-calculus',
}

# The main window's own icons that this script makes: resource folder ->
# (folder under MAIN_OUT, colour). The section pop-up is light, the
# category column dark.
MAIN_FOLDERS = {'Categories': ('categories', '#FFFFFF'), 'Sections': ('sections', '#546E7A')}
MAIN_NAMES = {
    'Categories': 'Access Constructors Contingent Devices Observers Plans Statistics TimeZones Vizors',
    'Sections': 'Absences AbsenceReasons Activity Advinced Areas ClientSettings Controllers Districts Duties '
                'EmMarine Events ExchangeAgents Holydays InfoAgents InfoSendingRules IntercomAbonents '
                'IntercomDevices IntercomEvents Modules Observers OpsDevices ParkingCars ParkingDevices Persons '
                'PlanEditor Plans Posts ProductionCalendar Profiles Quit RegimViolationRules Reports ReportsEditor '
                'Schedules ScreenNumbers ScriptEditor Scripts ServerSettings Simple SkudChannels SkudPasses '
                'SkudRouts Statistics Tasks VideoDevices VideoServerSchedules Visors WorkAccounting '
                'WorkAccountingRules',
}


def theme_symbol(path):
    """The Breeze file of an icon path, or None where the table has none."""
    folder = path.split('/')[0] if '/' in path else ''
    name = os.path.splitext(os.path.basename(path))[0]
    symbol = THEME.get(folder + '/' + name) or THEME.get(name)
    return os.path.join(BREEZE, symbol + '.svg') if symbol else None


def recoloured(file, colour):
    """A Breeze symbol in one colour: every colour it names, "currentColor"
    included, becomes the folder's; its colour-scheme style sheet goes."""
    text = open(file, encoding='utf-8').read()
    text = re.sub(r'<style[^>]*>.*?</style>', '', text, flags=re.S)
    text = re.sub(r'<defs[^>]*>\s*</defs>', '', text)
    text = text.replace('currentColor', colour)
    text = re.sub(r'#[0-9a-fA-F]{6}\b|#[0-9a-fA-F]{3}\b', colour, text)
    text = re.sub(r'\s+class="[^"]*"', '', text)
    text = re.sub(r'[ \t]+\n', '\n', text)
    return text if text.endswith('\n') else text + '\n'


def shape_for(name):
    for pattern, shape in RULES:
        if re.search(pattern, name):
            return shape or name
    # Everything else: a ring or a disc, chosen from the name so that
    # neighbouring icons of a page still look different.
    return 'ring' if zlib.crc32(name.encode()) % 2 else 'circle'


# Pictures whose colour tells a state, whatever their folder.
NAME_COLOURS = {
    'finger_press': '#EE7E4E', 'finger_rise': '#EE7E4E', 'finger_success': '#6BC57F', 'finger_error': '#B8623D',
}


def svg(path, colour=None):
    folder = path.split('/')[0] if '/' in path else ''
    name = os.path.splitext(os.path.basename(path))[0]
    colour = colour or NAME_COLOURS.get(name) or FOLDER_COLOURS.get(folder, '#77848C')
    symbol = theme_symbol(path)
    if symbol:
        if not os.path.exists(symbol):
            sys.exit('make-icons: %s is missing; install breeze-icon-theme' % symbol)
        return recoloured(symbol, colour)
    name = os.path.splitext(os.path.basename(path))[0]
    kind, _, data = SHAPES[shape_for(name)].partition(':')
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
    if kind == 'G':
        body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="#000000" stop-opacity="0.6"/>'
                '<stop offset="1" stop-color="#000000" stop-opacity="0"/></linearGradient></defs>\n'
                '<rect x="0" y="0" width="24" height="24" fill="url(#g)"/>\n')
    elif kind == 'S':
        body = ('<path d="%s" fill="none" stroke="%s" stroke-width="2.4" '
                'stroke-linecap="round" stroke-linejoin="round"/>\n' % (data, colour))
    else:
        body = '<path d="%s" fill="%s" fill-rule="evenodd"/>\n' % (data, colour)
    return head + body + '</svg>\n'


def provided_elsewhere():
    """Resource paths that other .qrc files under client/ hold -> their files."""
    taken = {}
    base = os.path.join(TOP, 'client')
    for root, _, files in os.walk(base):
        for f in files:
            full = os.path.join(root, f)
            if not f.endswith('.qrc') or os.path.abspath(root) == OUT:
                continue
            text = open(full, encoding='utf-8').read()
            for block in re.finditer(r'<qresource prefix="([^"]*)">(.*?)</qresource>', text, re.S):
                prefix = block.group(1).rstrip('/')
                for entry in re.finditer(r'<file(?: alias="([^"]*)")?>([^<]*)</file>', block.group(2)):
                    taken[prefix + '/' + (entry.group(1) or entry.group(2))] = os.path.join(root, entry.group(2))
    return taken


def main():
    check = '--check' in sys.argv[1:]
    taken = provided_elsewhere()
    paths = [p for p in ICONS.split() if '/Images/Icons/' + p not in taken]
    wanted = {os.path.join(OUT, p): svg(p) for p in paths}
    qrc = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '    <qresource prefix="/Images/Icons">']
    for p in ICONS.split():
        other = taken.get('/Images/Icons/' + p)
        if other:
            qrc.append('        <file alias="%s">%s</file>' % (p, os.path.relpath(other, OUT)))
        else:
            qrc.append('        <file>%s</file>' % p)
    qrc += ['    </qresource>', '</RCC>', '']
    wanted[os.path.join(OUT, 'icons.qrc')] = '\n'.join(qrc)
    wanted[os.path.join(OUT, 'LICENSE-breeze.txt')] = LICENCE
    # The main window's categories and sections (named by its own .qrc).
    for folder, (subdir, colour) in MAIN_FOLDERS.items():
        for name in MAIN_NAMES[folder].split():
            wanted[os.path.join(MAIN_OUT, subdir, name + '.svg')] = svg(folder + '/' + name, colour)
    wanted[os.path.join(MAIN_OUT, 'LICENSE-breeze.txt')] = LICENCE
    stale = []
    for file, text in sorted(wanted.items()):
        old = open(file, encoding='utf-8').read() if os.path.exists(file) else None
        if old == text:
            continue
        stale.append(os.path.relpath(file, TOP))
        if not check:
            os.makedirs(os.path.dirname(file), exist_ok=True)
            with open(file, 'w', encoding='utf-8') as out:
                out.write(text)
    if check and stale:
        print('icons out of date:', ' '.join(stale))
        return 1
    print('%d icons, %d written' % (len(wanted), 0 if check else len(stale)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
