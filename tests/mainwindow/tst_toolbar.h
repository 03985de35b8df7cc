#pragma once
#include <QObject>

// The window tool bar: one button per page, which page becomes current when
// one closes, the close-others and close-all entries, the context menu's move
// entries, the row's colour and its flip buttons.
class TestToolBar : public QObject
{
    Q_OBJECT
private slots:
    void successorOnClose_data();
    void successorOnClose();
    void closeOthersKeepsCurrent();
    void closeAllHidesSeparateArea();
    void emptyRowIsLight();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void menuEntriesDispatch();
    void flipsFollowWidth();
};
