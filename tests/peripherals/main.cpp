/*
 * Hands the peripheral test classes to the shared runner inside one widget application; a build
 * with PERIPHERALS_ASAN leaves out TestHelperClients, the class that starts helper programs.
 */
#include "testsupport.h"
#include "tst_helperclients.h"
#include "tst_helperframes.h"
#include "tst_imageview.h"
#include "tst_scanview.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSupport::useTestSystemScope();
#ifdef PERIPHERALS_ASAN
    // The frame reader and the photo view under AddressSanitizer.
    return TestSupport::runTests<TestHelperFrames, TestImageView, TestScanView>(argc, argv);
#else
    return TestSupport::runTests<TestHelperFrames, TestHelperClients, TestScanView, TestImageView>(argc, argv);
#endif
}
