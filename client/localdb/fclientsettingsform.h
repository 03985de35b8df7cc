/*
 * Holds plain pointers to the widgets of the settings dialog, for the dialog's code to work with.
 * They are uninitialised until `setupUi` has run, and the widgets belong to the dialog's Qt tree,
 * so the pointers must not be used once that is destroyed.
 */
#pragma once
#include <QtGlobal>

class CPortBox;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListView;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QWidget;

// The widget form of the client settings dialog: the menu column with the
// buttons "Servers" and "Users" and the two pages, each a list with its
// commands and an editor.
class Ui_FClientSettings
{
public:
    QWidget *wMenu;
    QToolButton *bServers;
    QToolButton *bUsers;
    // Index 0 is the users page and 1 the servers page, the reverse of the order of the menu
    // buttons.
    QStackedWidget *stackedWidget;

    QWidget *page_Users;
    QSplitter *splitter_3;
    QWidget *wUsersList;
    QWidget *wUsersListCommands;
    QToolButton *bUsersNew;
    QToolButton *bUserDelete;
    QListView *listUsers;
    QWidget *wUsersDetail;
    QWidget *wUserCommands;
    QToolButton *bUsersSave;
    QLabel *lUser;
    QWidget *wUserContext;
    QLabel *lUserLogin;
    QLineEdit *eUserLogin;
    QLabel *lUserPassword;
    QLineEdit *eUserPassword;
    QLabel *lUserRetry;
    QLineEdit *eUserRetry;
    QLabel *lUserState;
    QCheckBox *eUserAdministrator;
    QCheckBox *eUserActive;

    QWidget *page_Servers;
    QSplitter *splitter_2;
    QWidget *wServersList;
    QWidget *wServersListCommands;
    QToolButton *bServersNew;
    QToolButton *bServerDelete;
    QListView *listServers;
    QWidget *wServersDetail;
    QWidget *wServerCommands;
    QToolButton *bServersSave;
    QLabel *lSettings;
    QWidget *wServerContext;
    QLabel *lServerName;
    QLineEdit *eServerName;
    QLabel *lServerAddress;
    QWidget *wServerConnection;
    QLineEdit *eServerAddress;
    QLabel *lServerPort;
    CPortBox *eServerPort;
    QLabel *lServerState;
    QLabel *lServerLogin;
    QLineEdit *eServerLogin;
    QLabel *lServerPassword;
    QLineEdit *eServerPassword;
    QCheckBox *eServerActive;
    QWidget *wSpacer;

    // A second call on the same object would build new widgets and overwrite the pointers.
    void setupUi(QDialog *dialog);
    // Needs the pointers set by `setupUi`, which calls it itself.
    void retranslateUi(QDialog *dialog);
};
