#pragma once
#include <QWidget>

class FMain;
class QStackedWidget;
class Ui_FSections;

// The pop-up of the section menu beside the main window's menu column: one
// page per menu category and the main menu page; a click outside closes it.
class FSections : public QWidget
{
    Q_OBJECT
public:
    FSections(QWidget *parent, FMain *form);
    ~FSections() override;

    QStackedWidget *stackedWidget() const;

private:
    Ui_FSections *ui;
    FMain *form;
};
