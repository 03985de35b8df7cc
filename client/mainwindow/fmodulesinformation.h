#pragma once
#include <QDialog>

class Ui_FModulesInformation;

// The dialog "Modules information": the client's version and the modules
// every connected server reports about itself. It asks the servers when it
// opens and redraws itself as their answers come in.
class FModulesInformation : public QDialog
{
    Q_OBJECT
public:
    FModulesInformation(QWidget *parent, const QString &clientText);
    ~FModulesInformation() override;

    // One about text ("key:value" lines split by CR LF) as HTML lines, each
    // key and value escaped.
    static QString viewBlock(const QString &text);

public slots:
    void updateDialog();

private:
    QString clientText;
    Ui_FModulesInformation *ui;
};
