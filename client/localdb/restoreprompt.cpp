#include "restoreprompt.h"

#include <QMessageBox>

bool askRestoreDatabase()
{
    QMessageBox question(QMessageBox::Critical, QString(), QStringLiteral("Ошибка подключения к базе данных!"),
        QMessageBox::Ok | QMessageBox::Cancel);
    question.setInformativeText(QStringLiteral("Выполнить процедуру восстановления базы?"));
    question.setDefaultButton(QMessageBox::Ok);
    return question.exec() == QMessageBox::Ok;
}
