/*
 * Builds the widget tree of the settings dialog in plain code. `setupUi` creates the menu column,
 * then has `editorPane` lay out both pages alike, copies the returned pointers to the members,
 * adds the page-specific form rows and ends with texts, start page and signal connections. Object
 * names hold it together: the style sheet selects widgets by them, and Qt finds the dialog's slots
 * by them. Widgets are created with a Qt parent, so the dialog's widget tree deletes them and
 * nothing here does.
 */
#include "fclientsettingsform.h"

#include "cportbox.h"
#include "serverstore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Set on the dialog and so applied to its children as well. The `#` selectors match object names:
// a widget renamed in `setupUi` but not here loses its style without any error. The pressed rules
// raise the left padding from 3 to 4 and the top padding to 1, which shifts the content by a pixel
// as feedback. The spin box keeps 21 pixels free at the right because its arrow buttons are 21
// wide.
const char dialogStyle[] =
    "QWidget#wMenu { background-color: rgb(223, 224, 228); }\n"
    "QWidget#wMenu QToolButton { background: none; border: none; border-bottom: 1px solid rgb(247, 248, 252);"
    " padding-top: 7px; padding-bottom: 7px; font-weight: bold; font-size: 9px; color: rgb(118, 131, 139); }\n"
    "QWidget#wMenu QToolButton:checked { background-color: rgba(247, 248, 252, 150); }\n"
    "QWidget#wUsersList, QWidget#wServersList, QListView { background-color: rgb(247, 248, 252); }\n"
    "QListView { border: none; }\n"
    "QWidget#wUsersDetail, QWidget#wServersDetail { background-color: white; }\n"
    "QToolButton#bUsersNew, QToolButton#bUsersSave, QToolButton#bServersNew, QToolButton#bServersSave {"
    " border: none; border-radius: 4px; color: white; padding-left: 3px; padding-right: 3px; }\n"
    "QToolButton#bUsersNew:pressed, QToolButton#bUsersSave:pressed, QToolButton#bServersNew:pressed,"
    " QToolButton#bServersSave:pressed { padding-left: 4px; padding-top: 1px; }\n"
    "QLabel, QCheckBox { color: rgb(150, 150, 150); }\n"
    "QLineEdit, QSpinBox { border: 1px solid rgb(203, 204, 208); border-radius: 4px; height: 23px;"
    " padding-left: 3px; padding-right: 3px; }\n"
    "QCheckBox::indicator { width: 20px; height: 20px; border: 1px solid rgb(203, 204, 208); }\n"
    "QCheckBox::indicator:checked { image: url(:/Images/Icons/Controls/checkbox_indicator_checked.svg); }\n"
    "QCheckBox::indicator:unchecked { image: url(:/Images/Icons/Controls/checkbox_indicator_unchecked.svg); }\n"
    "QSpinBox { padding-right: 21px; }\n"
    "QSpinBox::up-button, QSpinBox::down-button { width: 21px; border-left: 1px solid rgb(203, 204, 208);"
    " background-color: rgb(240, 240, 240); }\n"
    "QSpinBox::up-button { height: 11px; }\n"
    "QSpinBox::up-button:pressed, QSpinBox::down-button:pressed { background-color: rgb(250, 250, 250); }\n"
    "QSpinBox::up-arrow { image: url(:/Images/Icons/Controls/spinbox_up.svg); }\n"
    "QSpinBox::down-arrow { image: url(:/Images/Icons/Controls/spinbox_down.svg); }\n";

// Set on the single button, on top of the dialog's sheet: this gives the fill, while border,
// rounding and white text come from the dialog's rules for the button's object name.
const char commandStyle[] = "background-color: rgb(238, 126, 78);";
const char deleteStyle[] = "border: none;\nbackground: none;";

// Places a menu button by hand, as the menu column has no layout. A button is 61 high and the
// callers step `y` by 60, so the one at 0 covers rows 0 to 60 and the next one starts on row 60,
// sharing that line. A further button would go to 120.
QToolButton *menuButton(QWidget *parent, const char *name, int y, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(0, y, 81, 61);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCheckable(true);
    // Exclusive among the buttons of the same parent: checking one unchecks the other, so both of
    // them emit `toggled` on a change of page.
    button->setAutoExclusive(true);
    return button;
}

// Makes a filled button with icon and text; the text itself is set later by `retranslateUi`.
QToolButton *commandButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setStyleSheet(QLatin1String(commandStyle));
    return button;
}

QToolButton *deleteButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QStringLiteral(":/Images/Icons/Grey/delete.svg")));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setStyleSheet(QLatin1String(deleteStyle));
    return button;
}

// Puts buttons in a strip above a list or an editor. The fixed height of 29 less the margins of 3
// above and below leaves 23 for a button. The buttons may come with another parent, since they are
// moved to the row here.
QWidget *commandRow(QWidget *parent, const char *name, std::initializer_list<QWidget *> buttons)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    row->setFixedHeight(29);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(3, 3, 3, 3);
    for (QWidget *button : buttons) {
        button->setParent(row);
        layout->addWidget(button);
    }
    // Takes up the spare width, so that the buttons stay at the left in their own size.
    layout->addStretch();
    return row;
}

// The width limits hold the list between 200 and 250 pixels; what a wider dialog adds goes to the
// editor beside it.
QWidget *listPane(QWidget *parent, const char *name)
{
    auto *pane = new QWidget(parent);
    pane->setObjectName(QLatin1String(name));
    pane->setMinimumWidth(200);
    pane->setMaximumWidth(250);
    return pane;
}

// Makes the small line for a verdict below the input fields. The minimum height keeps its place
// while the text is empty, so the rows below don't jump when a message appears.
QLabel *stateLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(7);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(150, 150, 150);"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumHeight(20);
    return label;
}

// Makes the heading of an editor. Its own style sheet is needed because the dialog's `QLabel` rule
// would otherwise paint it in the lighter grey.
QLabel *captionLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    font.setWeight(75);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #76838b;"));
    return label;
}

// Creates a widget and names it in one step. `T` needs a constructor that takes just the parent.
// The name must equal the one used in the style sheet and in the dialog's slot names.
template<typename T> T *named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Constructing the layout with `context` installs it there, so a context can be passed only once.
// Only the right and bottom margins differ between the pages.
QFormLayout *formLayout(QWidget *context, int right, int bottom)
{
    auto *form = new QFormLayout(context);
    form->setHorizontalSpacing(9);
    form->setVerticalSpacing(9);
    form->setContentsMargins(20, 3, right, bottom);
    return form;
}

// Fills the page with a splitter. The handle width of 0 hides the dividing strip; Qt then lets the
// mouse grab a few pixels of the neighbouring widgets instead.
QSplitter *pageSplitter(QWidget *page, const char *name)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(QLatin1String(name));
    splitter->setOpaqueResize(true);
    splitter->setHandleWidth(0);
    layout->addWidget(splitter);
    return splitter;
}

// The object names of one page: a list with its commands beside an editor.
struct PaneNames
{
    // `setupUi` fills these by position, so the order of the strings there must follow this order.
    // Two swapped names still compile, but styles and slots then go to the wrong widget.
    const char *splitter, *list, *listCommands, *newButton, *deleteButton, *listView;
    const char *detail, *detailCommands, *saveButton, *caption, *context;
};

// Carries the created widgets from `editorPane` to `setupUi`. It owns nothing: the struct goes
// away at the end of `setupUi`, while the widgets live on under their parents.
struct Pane
{
    QSplitter *splitter;
    QWidget *list, *listCommands;
    QToolButton *newButton, *deleteButton;
    QListView *listView;
    QWidget *detail, *detailCommands;
    QToolButton *saveButton;
    QLabel *caption;
    QWidget *context;
    QVBoxLayout *detailLayout; // holds the commands, the caption and the editor so far
};

// Builds the part that both pages share. The detail layout is left open at its end: the caller
// fills `context` with form rows and then appends the filler that pushes everything up, a stretch
// for users and a spacer widget for servers.
Pane editorPane(QWidget *page, const PaneNames &names)
{
    Pane pane;
    pane.splitter = pageSplitter(page, names.splitter);
    pane.list = listPane(pane.splitter, names.list);
    auto *listLayout = new QVBoxLayout(pane.list);
    listLayout->setSpacing(0);
    listLayout->setContentsMargins(0, 0, 0, 0);
    pane.newButton = commandButton(pane.list, names.newButton, ":/Images/Icons/White/add.svg");
    pane.deleteButton = deleteButton(pane.list, names.deleteButton);
    // The row has to follow the two buttons, because it takes them over from the list pane and
    // lays them out.
    pane.listCommands = commandRow(pane.list, names.listCommands, {pane.newButton, pane.deleteButton});
    listLayout->addWidget(pane.listCommands);
    pane.listView = named<QListView>(pane.list, names.listView);
    listLayout->addWidget(pane.listView);
    // The order of adding is the order on screen: the list at the left, the editor at the right.
    pane.splitter->addWidget(pane.list);

    pane.detail = named<QWidget>(pane.splitter, names.detail);
    pane.splitter->addWidget(pane.detail);
    pane.detailLayout = new QVBoxLayout(pane.detail);
    pane.detailLayout->setContentsMargins(0, 0, 0, 0);
    pane.saveButton = commandButton(pane.detail, names.saveButton, ":/Images/Icons/White/Save.svg");
    pane.detailCommands = commandRow(pane.detail, names.detailCommands, {pane.saveButton});
    pane.detailLayout->addWidget(pane.detailCommands);
    pane.caption = captionLabel(pane.detail, names.caption);
    pane.detailLayout->addWidget(pane.caption);
    pane.context = named<QWidget>(pane.detail, names.context);
    pane.detailLayout->addWidget(pane.context);
    return pane;
}

} // namespace

// Has to run once on a fresh dialog before any member is used. The last three calls depend on all
// the widgets above them: the texts need the pointers, the start page needs both pages, and the
// connection by name needs the object names.
void Ui_FClientSettings::setupUi(QDialog *dialog)
{
    // A name given by the caller is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("FClientSettings"));
    dialog->resize(884, 616);
    dialog->setStyleSheet(QLatin1String(dialogStyle));
    auto *dialogLayout = new QHBoxLayout(dialog);
    dialogLayout->setSpacing(0);
    dialogLayout->setContentsMargins(0, 0, 0, 0);

    wMenu = named<QWidget>(dialog, "wMenu");
    wMenu->setMinimumWidth(80);
    bServers = menuButton(wMenu, "bServers", 0, ":/Images/Icons/Sections/ServerSettings.svg");
    // Checked before the slots are connected at the end, so this emits no `toggled` that the
    // dialog would handle. It must agree with the start page chosen below.
    bServers->setChecked(true);
    bUsers = menuButton(wMenu, "bUsers", 60, ":/Images/Icons/Sections/Persons.svg");
    dialogLayout->addWidget(wMenu);

    stackedWidget = named<QStackedWidget>(dialog, "stackedWidget");
    dialogLayout->addWidget(stackedWidget);

    // Page "Users"
    page_Users = named<QWidget>(stackedWidget, "page_Users");
    const Pane users = editorPane(page_Users,
        {"splitter_3", "wUsersList", "wUsersListCommands", "bUsersNew", "bUserDelete", "listUsers", "wUsersDetail",
            "wUserCommands", "bUsersSave", "lUser", "wUserContext"});
    splitter_3 = users.splitter;
    wUsersList = users.list;
    wUsersListCommands = users.listCommands;
    bUsersNew = users.newButton;
    // Starts disabled, and no later step in this form enables it; that is left to the dialog.
    bUsersNew->setEnabled(false);
    bUserDelete = users.deleteButton;
    listUsers = users.listView;
    wUsersDetail = users.detail;
    wUserCommands = users.detailCommands;
    bUsersSave = users.saveButton;
    lUser = users.caption;
    wUserContext = users.context;
    QFormLayout *userForm = formLayout(wUserContext, 9, 9);
    lUserLogin = named<QLabel>(wUserContext, "lUserLogin");
    eUserLogin = named<QLineEdit>(wUserContext, "eUserLogin");
    userForm->addRow(lUserLogin, eUserLogin);
    lUserPassword = named<QLabel>(wUserContext, "lUserPassword");
    eUserPassword = named<QLineEdit>(wUserContext, "eUserPassword");
    eUserPassword->setEchoMode(QLineEdit::Password);
    eUserPassword->setMaximumWidth(200);
    userForm->addRow(lUserPassword, eUserPassword);
    lUserRetry = named<QLabel>(wUserContext, "lUserRetry");
    eUserRetry = named<QLineEdit>(wUserContext, "eUserRetry");
    eUserRetry->setEchoMode(QLineEdit::Password);
    eUserRetry->setMaximumWidth(200);
    userForm->addRow(lUserRetry, eUserRetry);
    lUserState = stateLabel(wUserContext, "lUserState");
    // The three `addRow` calls above took rows 0 to 2, so this is row 3. Only the field column is
    // filled, which puts the text under the password fields. A row inserted above means raising
    // this number and the two below.
    userForm->setWidget(3, QFormLayout::FieldRole, lUserState);
    eUserAdministrator = named<QCheckBox>(wUserContext, "eUserAdministrator");
    userForm->setWidget(4, QFormLayout::FieldRole, eUserAdministrator);
    eUserActive = named<QCheckBox>(wUserContext, "eUserActive");
    userForm->setWidget(5, QFormLayout::FieldRole, eUserActive);
    // Takes the spare height, so the editor stays at the top of the page.
    users.detailLayout->addStretch();
    // Added first, so this page has index 0 and the servers page gets index 1.
    stackedWidget->addWidget(page_Users);

    // Page "Servers"
    page_Servers = named<QWidget>(stackedWidget, "page_Servers");
    const Pane servers = editorPane(page_Servers,
        {"splitter_2", "wServersList", "wServersListCommands", "bServersNew", "bServerDelete", "listServers",
            "wServersDetail", "wServerCommands", "bServersSave", "lSettings", "wServerContext"});
    splitter_2 = servers.splitter;
    wServersList = servers.list;
    wServersListCommands = servers.listCommands;
    bServersNew = servers.newButton;
    bServerDelete = servers.deleteButton;
    listServers = servers.listView;
    wServersDetail = servers.detail;
    wServerCommands = servers.detailCommands;
    bServersSave = servers.saveButton;
    lSettings = servers.caption;
    wServerContext = servers.context;
    QFormLayout *serverForm = formLayout(wServerContext, 0, 0);
    lServerName = named<QLabel>(wServerContext, "lServerName");
    eServerName = named<QLineEdit>(wServerContext, "eServerName");
    serverForm->addRow(lServerName, eServerName);
    lServerAddress = named<QLabel>(wServerContext, "lServerAddress");
    // A form row has one field, so address, port caption and port box are grouped in this
    // container to share a line.
    wServerConnection = named<QWidget>(wServerContext, "wServerConnection");
    auto *connectionLayout = new QHBoxLayout(wServerConnection);
    connectionLayout->setSpacing(9);
    connectionLayout->setContentsMargins(0, 0, 0, 0);
    eServerAddress = named<QLineEdit>(wServerConnection, "eServerAddress");
    lServerPort = named<QLabel>(wServerConnection, "lServerPort");
    eServerPort = named<CPortBox>(wServerConnection, "eServerPort");
    eServerPort->setMinimumWidth(100);
    eServerPort->setRange(0, largestTypedPort);
    connectionLayout->addWidget(eServerAddress);
    connectionLayout->addWidget(lServerPort);
    connectionLayout->addWidget(eServerPort);
    serverForm->addRow(lServerAddress, wServerConnection);
    lServerState = stateLabel(wServerContext, "lServerState");
    // Name and address took rows 0 and 1. The `addRow` calls after this append below it: login
    // becomes row 3, password row 4, and therefore the check box is set at row 5.
    serverForm->setWidget(2, QFormLayout::FieldRole, lServerState);
    lServerLogin = named<QLabel>(wServerContext, "lServerLogin");
    eServerLogin = named<QLineEdit>(wServerContext, "eServerLogin");
    eServerLogin->setMaximumWidth(200);
    serverForm->addRow(lServerLogin, eServerLogin);
    lServerPassword = named<QLabel>(wServerContext, "lServerPassword");
    eServerPassword = named<QLineEdit>(wServerContext, "eServerPassword");
    eServerPassword->setEchoMode(QLineEdit::Password);
    eServerPassword->setMaximumWidth(200);
    serverForm->addRow(lServerPassword, eServerPassword);
    eServerActive = named<QCheckBox>(wServerContext, "eServerActive");
    serverForm->setWidget(5, QFormLayout::FieldRole, eServerActive);
    // Does the work of the stretch on the users page, but as a widget with a member pointer, so it
    // can be shown or hidden.
    wSpacer = named<QWidget>(wServersDetail, "wSpacer");
    wSpacer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    servers.detailLayout->addWidget(wSpacer);
    stackedWidget->addWidget(page_Servers);

    retranslateUi(dialog);
    // Index 1 is the servers page, matching the menu button checked above.
    stackedWidget->setCurrentIndex(1);
    // Connects child signals to the dialog's slots named `on_<object>_<signal>`: a click on
    // `bUsersSave` reaches `on_bUsersSave_clicked`. Coming last, it finds the children named, and
    // the initial changes above reach none of these slots.
    QMetaObject::connectSlotsByName(dialog);
}

// Kept apart from the construction so that it can run again after a change of language. The first
// argument is the translation context: changing it or a source text detaches the existing
// translations. A repeated call also puts `lUserState` back to "Empty password", whatever is
// typed, while `lServerState` gets no text here.
void Ui_FClientSettings::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("FClientSettings", "Application settings"));
    bServers->setText(QCoreApplication::translate("FClientSettings", "Servers"));
    bUsers->setText(QCoreApplication::translate("FClientSettings", "Users"));
    bUsersNew->setText(QCoreApplication::translate("FClientSettings", "NEW ITEM"));
    // Not visible on the button, which shows its icon only.
    bUserDelete->setText(QCoreApplication::translate("FClientSettings", "..."));
    bUsersSave->setText(QCoreApplication::translate("FClientSettings", "SAVE ITEM"));
    lUser->setText(QCoreApplication::translate("FClientSettings", "User settings:"));
    lUserLogin->setText(QCoreApplication::translate("FClientSettings", "Login:"));
    lUserPassword->setText(QCoreApplication::translate("FClientSettings", "Password:"));
    lUserRetry->setText(QCoreApplication::translate("FClientSettings", "Retry:"));
    lUserState->setText(QCoreApplication::translate("FClientSettings", "Empty password"));
    eUserAdministrator->setText(QCoreApplication::translate("FClientSettings", "User is application administrator"));
    eUserActive->setText(QCoreApplication::translate("FClientSettings", "User active"));
    bServersNew->setText(QCoreApplication::translate("FClientSettings", "NEW ITEM"));
    bServerDelete->setText(QCoreApplication::translate("FClientSettings", "..."));
    bServersSave->setText(QCoreApplication::translate("FClientSettings", "SAVE ITEM"));
    lSettings->setText(QCoreApplication::translate("FClientSettings", "Connection settings:"));
    lServerName->setText(QCoreApplication::translate("FClientSettings", "Name:"));
    lServerAddress->setText(QCoreApplication::translate("FClientSettings", "Address:"));
    lServerPort->setText(QCoreApplication::translate("FClientSettings", "Port:"));
    lServerLogin->setText(QCoreApplication::translate("FClientSettings", "Login:"));
    lServerPassword->setText(QCoreApplication::translate("FClientSettings", "Password:"));
    eServerActive->setText(QCoreApplication::translate("FClientSettings", "Connection is active"));
}
