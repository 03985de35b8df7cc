/*
 * Shows the client's own about text and, below it, one block per server that has reported its
 * modules. The constructor subscribes to the data provider's update signal, asks for the
 * information and draws what is already known. Each later signal runs updateDialog, which rebuilds
 * the whole page from the stored client text and the provider's current servers, so no partial
 * state is kept between redraws.
 */
#include "fmodulesinformation.h"

#include "cdataprovider.h"
#include "crpcserver.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The # selectors match object names, so they work only while setupUi gives the strips these same
// names.
const char dialogStyle[] =
    "QDialog, QTextEdit { background-color: rgb(247, 248, 252); }\n"
    "QWidget#wTop, QWidget#wBottom { background-color: rgb(227, 230, 237); }\n"
    "QWidget#wTop { border-bottom: 15px solid rgb(247, 248, 252); }\n"
    "QTreeView { background-color: rgb(247, 248, 252); border: none; margin: 6px; }\n"
    "QToolButton#bSelect { background-color: rgb(238, 126, 78); border: none; border-radius: 4px;"
    " color: rgb(255, 255, 255); padding-left: 6px; padding-right: 6px; }";

} // namespace

// The dialog's form: a logo strip, the text and a bottom strip.
class Ui_FModulesInformation
{
public:
    QVBoxLayout *verticalLayout;
    QWidget *wTop;
    QLabel *label;
    QWidget *wCenter;
    QVBoxLayout *verticalLayout_2;
    QTextEdit *textEdit;
    QWidget *wBottom;

    void setupUi(QDialog *dialog)
    {
        // A name set earlier by the creator of the dialog is kept.
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("FModulesInformation"));
        dialog->resize(496, 508);
        dialog->setStyleSheet(QLatin1String(dialogStyle));
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        wTop = new QWidget(dialog);
        wTop->setObjectName(QStringLiteral("wTop"));
        wTop->setMinimumSize(0, 62);
        // 16777215 is Qt's limit for a widget dimension, so the width stays free while the height
        // is fixed at 62.
        wTop->setMaximumSize(16777215, 62);
        label = new QLabel(wTop);
        label->setObjectName(QStringLiteral("label"));
        // The logo sits at fixed coordinates because wTop has no layout; the picture is scaled to
        // the label's 157 by 39.
        label->setGeometry(10, 13, 157, 39);
        label->setMinimumSize(157, 39);
        label->setMaximumSize(157, 39);
        label->setPixmap(QPixmap(QStringLiteral(":/Images/Icons/Grey/logo_horizontal.svg")));
        label->setScaledContents(true);
        verticalLayout->addWidget(wTop);

        wCenter = new QWidget(dialog);
        wCenter->setObjectName(QStringLiteral("wCenter"));
        verticalLayout_2 = new QVBoxLayout(wCenter);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        textEdit = new QTextEdit(wCenter);
        textEdit->setObjectName(QStringLiteral("textEdit"));
        textEdit->setFrameShape(QFrame::NoFrame);
        textEdit->setReadOnly(true);
        verticalLayout_2->addWidget(textEdit);
        verticalLayout->addWidget(wCenter);

        wBottom = new QWidget(dialog);
        wBottom->setObjectName(QStringLiteral("wBottom"));
        wBottom->setMinimumSize(0, 20);
        wBottom->setMaximumSize(16777215, 20);
        verticalLayout->addWidget(wBottom);

        retranslateUi(dialog);
        QMetaObject::connectSlotsByName(dialog);
    }

    // Puts the placeholder into the text box, so a call after the dialog is filled must be
    // followed by updateDialog.
    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("FModulesInformation", "Modules information"));
        textEdit->setHtml(QStringLiteral("<html><body><p>")
            + QCoreApplication::translate("FModulesInformation", "No data!") + QStringLiteral("</p></body></html>"));
    }
};

FModulesInformation::FModulesInformation(QWidget *parent, const QString &clientText)
    : QDialog(parent)
    , clientText(clientText)
    , ui(new Ui_FModulesInformation)
{
    // Null when there is no provider or it is of another class; the dialog then sends no request
    // and gets no updates.
    auto *hub = qobject_cast<CDataProvider *>(g_DATAPROVIDER);
    if (hub) {
        connect(hub, &CDataProvider::updateModulesInfo, this, &FModulesInformation::updateDialog);
        hub->modulesInfo();
    }
    ui->setupUi(this);
    // Replaces the placeholder at once, so the client's block is there before a server answers.
    updateDialog();
}

FModulesInformation::~FModulesInformation()
{
    // Frees only the holder of the pointers; the widgets belong to the dialog and go with it.
    delete ui;
}

// Keeps the lines that have both a key and a value after trimming. For example "Core: 1.2", "note"
// and "Host:" split by CR LF give one line, Core with 1.2: the second has no colon and the third
// no value.
QString FModulesInformation::viewBlock(const QString &text)
{
    QString result;
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        const QStringList parts = line.split(QLatin1Char(':'));
        if (parts.size() < 2)
            continue;
        const QString key = parts.at(0).trimmed();
        const QString value = parts.at(1).trimmed();
        if (key.isEmpty() || value.isEmpty())
            continue;
        // The break goes in front of every kept line but the first, so skipped lines leave no
        // gaps.
        if (!result.isEmpty())
            result += QStringLiteral("<br>");
        result += QStringLiteral("&nbsp;&nbsp;&nbsp;<font size='4' color='#76838b'>") + key.toHtmlEscaped()
            + QStringLiteral(":&nbsp;</font><b><font size='4'>") + value.toHtmlEscaped()
            + QStringLiteral("</font></b>");
    }
    return result;
}

void FModulesInformation::updateDialog()
{
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<b><font size='5' color='#76838b'>") + QCoreApplication::translate("FModulesInformation", "Client software")
        + QStringLiteral(":</font></b><br><br>") + viewBlock(clientText) + QStringLiteral("<br>");

    QString servers;
    if (g_DATAPROVIDER) {
        // The table is a hash, so the order of the server blocks is not fixed.
        const QHash<int, CRpcServer *> table = g_DATAPROVIDER->servers();
        for (CRpcServer *server : table) {
            // A server without an about text is left out for now and appears on a redraw after its
            // text has come.
            if (!server || server->about().isEmpty())
                continue;
            servers += QStringLiteral("<p><b><font size='4' color='#76838b'>") + server->name().toHtmlEscaped()
                + QStringLiteral("</font></b><br>") + viewBlock(server->about());
        }
    }
    // The heading is added only when at least one server has something to show.
    if (!servers.isEmpty())
        html += QStringLiteral("<p><b><font size='5' color='#76838b'>") + QCoreApplication::translate("FModulesInformation", "Server`s software")
            + QStringLiteral(":</font></b></p>") + servers;
    html += QStringLiteral("</body></html>");
    ui->textEdit->setHtml(html);
}
