#pragma once
#include <QObject>

// The designer's native parts: the field collection, its fields, the
// settings it builds and the painted controls.
class TestReportEditor : public QObject
{
    Q_OBJECT
private slots:
    // collection
    void appendsPlaceFields_data();
    void appendsPlaceFields();
    void queriesLeaveDisabledFieldsOut();
    void duplicateNameReplacesEntry();
    void releasedFieldLeavesEveryMap();
    void clearStartsOverAndKeepsFields();
    void enableRebuildsMapsBeforeSignal();
    void signalsCarryTheField();
    void queryTieKeepsLaterName();

    // fields and rectangles
    void newFieldDefaults();
    void settersEmitOnlyOnChange();
    void rectangleSignals();
    void applyChangesSignals_data();
    void applyChangesSignals();
    void jsonOfField();
    void aggregatorsFollowEnabledGroups();
    void releasedFieldAnswersError();
    void fieldWithoutCollectionHasNoGroups();

    // native settings
    void settingsMatchGolden();
    void settingsWithoutGroups();
    void settingsOfEmptyCollection();

    // controls
    void sortToggle_data();
    void sortToggle();
    void sortPressSignalsOrderFirst();
    void sortBarsFollowOrder_data();
    void sortBarsFollowOrder();
    void chevronAndCross();
    void editorButtonParts();
    void labelIsCutWithDots();
    void markerLine_data();
    void markerLine();
    void colourSettersCompareNames();
};
