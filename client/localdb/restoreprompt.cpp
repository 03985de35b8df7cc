/*
 * Asks and informs the operator at start-up through modal message boxes, which need a running
 * QApplication.
 */
#include "restoreprompt.h"

#include <QMessageBox>

bool askRestoreDatabase()
{
    QMessageBox question(QMessageBox::Critical, QString(), QStringLiteral("Ошибка подключения к базе данных!"),
        QMessageBox::Ok | QMessageBox::Cancel);
    question.setInformativeText(QStringLiteral("Выполнить процедуру восстановления базы?"));
    question.setDefaultButton(QMessageBox::Ok);
    // Closing the box or pressing Escape counts as Cancel and gives false.
    return question.exec() == QMessageBox::Ok;
}

void showDatabaseProblem(const QString &text)
{
    QMessageBox problem(QMessageBox::Critical, QString(), text, QMessageBox::Ok);
    problem.exec();
}
