/*
 * Runs the client settings dialog: one page for connection points and one for accounts, each with
 * a list and an editor. Choosing a row loads the record by its id; saving and deleting go through
 * the store functions and then run the list query again. `currentUser` and `currentServer` hold
 * the id being edited, and 0 stands for a record not stored yet, which makes saving insert instead
 * of update. A saved or deleted connection point is announced by settingsChanged(), and
 * updateServersModel() brings the list and the connection state up to date without touching the
 * text being edited.
 */
#include "fclientsettings.h"

#include "accountstore.h"
#include "cportbox.h"
#include "csqllistdelegate.h"
#include "fclientsettingsform.h"
#include "serverstore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QToolButton>

// The dialog's icons live in this library's resources.
static void initSettingsResources()
{
    // The macro must not be expanded inside a namespace, so this function stands outside the
    // unnamed one below. In a static library the resources may stay unregistered without this
    // call.
    Q_INIT_RESOURCE(localdb);
}

namespace {

QGraphicsDropShadowEffect *dropShadow(QObject *parent)
{
    auto *shadow = new QGraphicsDropShadowEffect(parent);
    shadow->setBlurRadius(5);
    shadow->setOffset(1, 1);
    return shadow;
}

void paintState(QLabel *label, const char *style, const QString &text)
{
    label->setStyleSheet(QLatin1String(style));
    label->setText(text);
}

// Uses the dialog's own translation context, so that free functions find the same entries as the
// class.
QString translated(const char *text)
{
    return QCoreApplication::translate("FClientSettings", text);
}

// The question the program asks before a deletion: "Ok" goes on, "Cancel"
// (or closing the question) keeps everything.
bool deletionConfirmed(QWidget *parent, const QString &text)
{
    QMessageBox question(QMessageBox::Warning, translated("Attention"), text, QMessageBox::NoButton, parent);
    QPushButton *ok = question.addButton(translated("Ok"), QMessageBox::AcceptRole);
    question.addButton(translated("Cancel"), QMessageBox::RejectRole);
    question.setDefaultButton(ok);
    question.exec();
    return question.clickedButton() == ok;
}

} // namespace

FClientSettings::FClientSettings(qint32 user, bool admin, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_FClientSettings)
    , user(user)
    , admin(admin)
{
    // Comes before anything that refers to an icon under ":/".
    initSettingsResources();
    // A graphics effect can serve only one widget and is taken away from the first when given to a
    // second, so each button gets its own.
    QGraphicsDropShadowEffect *shadows[] = {dropShadow(this), dropShadow(this), dropShadow(this), dropShadow(this)};

    // The models belong to the dialog and the delegates to their models, so none of them needs
    // deleting by hand.
    serversModel = new QSqlQueryModel(this);
    serversModel->setQuery(serversListQuery(user));
    serversDelegate = new CSqlListDelegate(serversModel, QStringLiteral(":/Images/Icons/White/Server.svg"));

    usersModel = new QSqlQueryModel(this);
    usersModel->setQuery(usersListQuery(user, admin));
    usersDelegate = new CSqlListDelegate(usersModel, QStringLiteral(":/Images/Icons/White/User.svg"));

    ui->setupUi(this);
    // Page 1 holds the connection points and page 0 the accounts; the two toggle slots use the
    // same numbers.
    ui->stackedWidget->setCurrentIndex(1);
    ui->bUsersNew->setGraphicsEffect(shadows[0]);
    ui->bUsersSave->setGraphicsEffect(shadows[1]);
    ui->bServersNew->setGraphicsEffect(shadows[2]);
    ui->bServersSave->setGraphicsEffect(shadows[3]);
    showUserEditor(false);
    ui->listServers->setModel(serversModel);
    ui->listServers->setItemDelegate(serversDelegate);
    ui->listUsers->setModel(usersModel);
    ui->listUsers->setItemDelegate(usersDelegate);
    showServerEditor(false);

    // Without administrator rights the account page only edits. Saving a new account and deleting
    // one test `admin` again in their slots, so the rule does not hang on the buttons alone.
    ui->eUserAdministrator->setVisible(admin);
    ui->bUsersNew->setEnabled(admin);
    ui->bUsersNew->setStyleSheet(admin ? QStringLiteral("background-color: rgb(238, 126, 78);")
                                       : QStringLiteral("background-color: rgb(200, 200, 200);"));
    ui->bUserDelete->setVisible(admin);
}

FClientSettings::~FClientSettings()
{
    // `ui` has no parent that would delete it.
    delete ui;
}

void FClientSettings::showUserEditor(bool visible)
{
    ui->lUser->setVisible(visible);
    ui->wUserContext->setVisible(visible);
    ui->wUserCommands->setVisible(visible);
}

void FClientSettings::showServerEditor(bool visible)
{
    ui->wServerContext->setVisible(visible);
    ui->wServerCommands->setVisible(visible);
    ui->lSettings->setVisible(visible);
}

// Runs the list query again and selects a row, because setQuery() resets the model and the
// selection is lost. A negative `row` means the last one: with 4 rows it selects row 3, and with
// an empty list nothing. Selecting in this way emits neither clicked nor activated, so the editor
// is not reloaded.
void FClientSettings::refreshList(QSqlQueryModel *model, const QString &query, int row)
{
    QListView *view = model == usersModel ? ui->listUsers : ui->listServers;
    model->setQuery(query);
    const int target = row < 0 ? model->rowCount() - 1 : row;
    if (target >= 0)
        view->setCurrentIndex(model->index(target, 0));
}

void FClientSettings::on_bServers_toggled(bool checked)
{
    // The button being switched off emits the signal as well; only the one switched on changes the
    // page.
    if (checked)
        ui->stackedWidget->setCurrentIndex(1);
}

void FClientSettings::on_bUsers_toggled(bool checked)
{
    if (checked)
        ui->stackedWidget->setCurrentIndex(0);
}

// Users

bool FClientSettings::checkUserPassword()
{
    // Two empty fields match as well, so a freshly loaded account passes. Both fields call this on
    // each change, and saving calls it again for its result.
    if (ui->eUserRetry->text() == ui->eUserPassword->text()) {
        paintState(ui->lUserState, "color: rgb(107, 197, 127);", QCoreApplication::translate("FClientSettings", "Password correct"));
        return true;
    }
    paintState(ui->lUserState, "color: rgb(184, 98, 61);", QCoreApplication::translate("FClientSettings", "Error password"));
    return false;
}

void FClientSettings::on_eUserPassword_textChanged(const QString &)
{
    checkUserPassword();
}

void FClientSettings::on_eUserRetry_textChanged(const QString &)
{
    checkUserPassword();
}

void FClientSettings::on_listUsers_activated(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    showUserEditor(true);
    // The id is in column 0, whichever column was activated.
    currentUser = usersModel->index(index.row(), 0).data().toInt();
    if (const std::optional<SAccount> account = readAccount(currentUser)) {
        ui->eUserLogin->setText(account->name);
        // The stored password is not available to show; fields left empty keep it when the account
        // is saved.
        ui->eUserPassword->clear();
        ui->eUserRetry->clear();
        ui->eUserAdministrator->setChecked(account->admin);
        ui->eUserActive->setChecked(account->enable);
        checkUserPassword();
    }
}

// Which gesture activates a row depends on the platform's style, so a single click is made to load
// it as well.
void FClientSettings::on_listUsers_clicked(const QModelIndex &index)
{
    on_listUsers_activated(index);
}

void FClientSettings::on_bUsersNew_clicked()
{
    // Makes the next save insert an account instead of updating the one shown before.
    currentUser = 0;
    showUserEditor(true);
    ui->eUserLogin->clear();
    ui->eUserPassword->clear();
    ui->eUserRetry->clear();
    ui->eUserAdministrator->setChecked(false);
    ui->eUserActive->setChecked(false);
    checkUserPassword();
}

void FClientSettings::on_bUsersSave_clicked()
{
    // Nothing is stored while the two password fields differ; the label already says so.
    if (!checkUserPassword())
        return;
    SAccount account;
    account.id = currentUser;
    account.name = ui->eUserLogin->text();
    account.admin = ui->eUserAdministrator->isChecked();
    account.enable = ui->eUserActive->isChecked();
    const QString password = ui->eUserPassword->text();
    if (currentUser != 0) {
        // For an existing account empty fields mean "keep the password", passed on as no value.
        // Typing "abc" twice passes "abc" to be hashed. A new account has no password to keep, so
        // further down the empty text itself is handed to insertAccount().
        const std::optional<QString> newPassword =
            password.isEmpty() && ui->eUserRetry->text().isEmpty() ? std::nullopt : std::optional<QString>(password);
        if (updateAccount(account, newPassword))
            refreshList(usersModel, usersListQuery(user, admin), ui->listUsers->currentIndex().row());
        return;
    }
    // Placed after the update branch, so that a user without administrator rights can still save
    // his own account but not add one.
    if (!admin)
        return;
    const qint32 id = insertAccount(account, password);
    if (id == 0)
        return;
    refreshList(usersModel, usersListQuery(user, admin), -1);
    // From here on the editor holds a stored account, so a second save updates it instead of
    // adding another.
    currentUser = id;
}

void FClientSettings::on_bUserDelete_clicked()
{
    // An account not stored yet cannot be deleted, nor can the one this dialog was opened for.
    if (!admin || currentUser == 0 || currentUser == user)
        return;
    if (!deleteAccount(currentUser))
        return;
    usersModel->setQuery(usersListQuery(user, admin));
    currentUser = 0;
    showUserEditor(false);
}

// Servers

void FClientSettings::checkServerConnection(bool connected)
{
    // The check box tells whether the point is active, so callers set it first; `connected` comes
    // from the stored row. The port is judged before the general error because it names the cause:
    // an active, unconnected point stored with port 70000 gets the port message, one with port 443
    // gets "Connection error".
    const bool active = ui->eServerActive->isChecked();
    if (active && !connected && !validServerPort(storedServerPort))
        // The hub never connects to it: the operator learns why.
        paintState(ui->lServerState, "color: rgb(184, 98, 61);",
            QCoreApplication::translate("FClientSettings", "Port %1 is outside 1 to 65535: the server is not connected to")
                .arg(storedServerPort));
    else if (active && connected)
        paintState(ui->lServerState, "color: rgb(107, 197, 127);", QCoreApplication::translate("FClientSettings", "Server is connected"));
    else if (active) {
        // The callback is optional and is asked only about a stored point; without a reason from
        // it the plain message appears.
        const QString fault = connectionFault && currentServer != 0 ? connectionFault(currentServer) : QString();
        paintState(ui->lServerState, "color: rgb(184, 98, 61);",
            fault.isEmpty() ? QCoreApplication::translate("FClientSettings", "Connection error")
                            : QCoreApplication::translate("FClientSettings", "Connection error: %1").arg(fault));
    }
    else if (!connected)
        paintState(ui->lServerState, "color: rgb(150, 150, 150);", QCoreApplication::translate("FClientSettings", "None active"));
}

void FClientSettings::on_listServers_activated(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    showServerEditor(true);
    currentServer = serversModel->index(index.row(), 0).data().toInt();
    if (const std::optional<SServerPoint> point = readServer(currentServer)) {
        ui->eServerName->setText(point->name);
        ui->eServerLogin->setText(point->user);
        ui->eServerPassword->setText(point->password);
        ui->eServerAddress->setText(point->address);
        // The field shows up to its five digits; the state names the stored port.
        ui->eServerPort->setValue(int(qBound<qint64>(0, point->port, largestTypedPort)));
        // Both this and the check box must be set before checkServerConnection(), which reads
        // them.
        storedServerPort = point->port;
        ui->eServerActive->setChecked(point->active);
        checkServerConnection(point->connected);
    }
}

void FClientSettings::on_listServers_clicked(const QModelIndex &index)
{
    on_listServers_activated(index);
}

void FClientSettings::on_bServersNew_clicked()
{
    showServerEditor(true);
    currentServer = 0;
    ui->eServerName->clear();
    ui->eServerLogin->clear();
    ui->eServerPassword->clear();
    ui->eServerAddress->clear();
    ui->eServerPort->setValue(9999);
    // Kept equal to the field, so that the state is not judged by the port of the point shown
    // before.
    storedServerPort = 9999;
    ui->eServerActive->setChecked(false);
    checkServerConnection(false);
}

void FClientSettings::on_bServersSave_clicked()
{
    SServerPoint point;
    point.id = currentServer;
    point.name = ui->eServerName->text();
    point.user = ui->eServerLogin->text();
    point.password = ui->eServerPassword->text();
    point.address = ui->eServerAddress->text();
    point.active = ui->eServerActive->isChecked();
    // What the field shows is what is saved: a sign, letters or nothing are
    // never turned into some other port.
    const std::optional<qint64> typed = ui->eServerPort->typedPort();
    if (typed)
        point.port = *typed;
    // An empty field or letters give no number at all, while 70000 gives a number that is out of
    // range; both are refused in the same way.
    if (!typed || !validServerPort(point.port)) {
        // Refused where the operator looks, and nothing is saved.
        paintState(ui->lServerState, "color: rgb(184, 98, 61);",
            QCoreApplication::translate("FClientSettings", "The port must be from 1 to 65535"));
        ui->eServerPort->setFocus();
        ui->eServerPort->selectAll();
        return;
    }
    const auto refused = [this] {
        paintState(ui->lServerState, "color: rgb(184, 98, 61);",
            QCoreApplication::translate("FClientSettings",
                "The connection point was not saved: the local database cannot be written (it may be read-only)"));
    };
    // If the write fails, either branch returns before the ids, the stored port or the signal are
    // touched, so listeners are not told of a change that did not happen.
    if (currentServer != 0) {
        if (!updateServer(point)) {
            refused();
            return;
        }
        refreshList(serversModel, serversListQuery(user), ui->listServers->currentIndex().row());
    } else {
        const qint32 id = insertServer(point, user);
        if (id == 0) {
            refused();
            return;
        }
        refreshList(serversModel, serversListQuery(user), -1);
        // The next save then updates this point instead of inserting it a second time.
        currentServer = id;
    }
    // Set before the refresh below, whose state check uses the stored port and not the field.
    storedServerPort = point.port;
    // Directly connected slots finish before this returns, so the refresh afterwards reads the row
    // as they left it.
    emit settingsChanged();
    // The saved row is not connected until the hub, restarted by now, marks it
    // again (at once for a session it keeps): the state follows the row.
    updateServersModel();
}

void FClientSettings::on_bServerDelete_clicked()
{
    // A point that was never saved has no row to delete.
    if (currentServer == 0)
        return;
    if (!deletionConfirmed(this, translated("The current connection point will be deleted! Continue?")))
        return;
    if (!deleteServer(currentServer)) {
        paintState(ui->lServerState, "color: rgb(184, 98, 61);",
            QCoreApplication::translate("FClientSettings",
                "The connection point was not deleted: the local database cannot be written (it may be read-only)"));
        return;
    }
    serversModel->setQuery(serversListQuery(user));
    // Cleared before the signal, so that a listener calling updateServersModel() does not look up
    // the deleted point.
    currentServer = 0;
    showServerEditor(false);
    emit settingsChanged();
}

void FClientSettings::updateServersModel()
{
    // Row and column are kept as plain numbers because setQuery() invalidates the index. With no
    // current row both are -1 and nothing is selected again.
    const QModelIndex current = ui->listServers->currentIndex();
    const int row = current.row();
    const int column = current.column();
    serversModel->setQuery(serversListQuery(user));
    if (row >= 0)
        ui->listServers->setCurrentIndex(serversModel->index(row, column));
    if (currentServer == 0)
        return;
    // When the state cannot be read, the label keeps its last text.
    if (const std::optional<bool> connected = serverConnected(currentServer))
        checkServerConnection(*connected);
}
