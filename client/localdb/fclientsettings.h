#pragma once
#include <QDialog>

#include <functional>

class CSqlListDelegate;
class QModelIndex;
class QSqlQueryModel;
class Ui_FClientSettings;

// The dialog "Application settings": the operator accounts (page "Users")
// and the logged-in operator's server connection points (page "Servers") of
// the local database, each written when its save or delete button is
// pressed. Below the hub, it is told who is logged in; its opener connects
// the hub's connected and disconnected signals to `updateServersModel`.
class FClientSettings : public QDialog
{
    Q_OBJECT
public:
    FClientSettings(qint32 user, bool admin, QWidget *parent = nullptr);
    ~FClientSettings() override;

    // True when both password fields agree; paints the verdict.
    bool checkUserPassword();
    // Paints the connection state of the server in the editor.
    void checkServerConnection(bool connected);

    // Why the connections to a server fail, as its opener learns it from the
    // hub (empty when nothing particular is known); shown with "Connection error".
    using ConnectionFault = std::function<QString(qint32 server)>;
    void setConnectionFault(const ConnectionFault &fault) { connectionFault = fault; }

    qint32 userInEditor() const { return currentUser; }
    qint32 serverInEditor() const { return currentServer; }

public slots:
    void updateServersModel();

signals:
    // A server connection point was saved or deleted.
    void settingsChanged();

private slots:
    void on_bServers_toggled(bool checked);
    void on_bUsers_toggled(bool checked);
    void on_listUsers_activated(const QModelIndex &index);
    void on_listUsers_clicked(const QModelIndex &index);
    void on_bUsersNew_clicked();
    void on_bUsersSave_clicked();
    void on_bUserDelete_clicked();
    void on_eUserPassword_textChanged(const QString &text);
    void on_eUserRetry_textChanged(const QString &text);
    void on_listServers_activated(const QModelIndex &index);
    void on_listServers_clicked(const QModelIndex &index);
    void on_bServersNew_clicked();
    void on_bServersSave_clicked();
    void on_bServerDelete_clicked();

private:
    void showUserEditor(bool visible);
    void showServerEditor(bool visible);
    // Re-runs a list's query and makes `row` (the last row when negative) current.
    void refreshList(QSqlQueryModel *model, const QString &query, int row);

    Ui_FClientSettings *ui;
    qint32 user;
    bool admin;
    QSqlQueryModel *usersModel;
    QSqlQueryModel *serversModel;
    CSqlListDelegate *usersDelegate;
    CSqlListDelegate *serversDelegate;
    qint32 currentUser = 0;
    qint32 currentServer = 0;
    ConnectionFault connectionFault;
    qint64 storedServerPort = 9999; // the port of the point in the editor as stored
};
