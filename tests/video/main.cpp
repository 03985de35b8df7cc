/*
 * Hands TestVideoPointer and TestVideoMessages to one runTests() call, whose result becomes the
 * exit code.
 */
#include "testsupport.h"
#include "tst_videomessages.h"
#include "tst_videopointer.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return TestSupport::runTests<TestVideoPointer, TestVideoMessages>(argc, argv);
}
