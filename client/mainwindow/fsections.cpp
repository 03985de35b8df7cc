/*
 * Builds the frameless pop-up from its generated form and gives other code access to the stacked
 * widget that holds the pages.
 */
#include "fsections.h"

#include "clog.h"
#include "ui_fsections.h"

FSections::FSections(QWidget *parent, FMain *form)
    : QWidget(parent)
    , ui(new Ui_FSections)
    , form(form)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
}

FSections::~FSections()
{
    // The child widgets belong to this widget.
    delete ui;
    CLog::write(QStringLiteral("PROVERKA"), QStringLiteral("Sections destruct"), true, true, false);
}

QStackedWidget *FSections::stackedWidget() const
{
    return ui->stackedWidget;
}
