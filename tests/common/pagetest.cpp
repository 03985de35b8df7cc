/*
 * Registers the resources that pages are loaded from and fills a QML context with the values they
 * look up by name.
 */
#include "pagetest.h"

#include "qmlkitresources.h"
#include "sectionpageresources.h"
#include "treeresources.h"

#include <QQmlContext>
#include <QVariantMap>

namespace PageTest {

void initPageResources()
{
    initQmlKitResources();
    initSectionPageResources();
    initTreeResources();
}

void setPageContext(QQmlContext *context, QObject *settings, bool fillWidth)
{
    context->setContextProperty("fillWidth", fillWidth);
    // An empty map still lets the name `filter` resolve.
    context->setContextProperty("filter", QVariantMap());
    context->setContextProperty("screen", 0);
    context->setContextProperty("settings", settings);
}

} // namespace PageTest
