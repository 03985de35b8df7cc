/*
 * Declares one test class for Qt Test, which finds the private slots through the meta-object and
 * runs them in the order they stand here. A slot whose name ends in _data fills a table for the
 * slot named before that suffix, which then runs once for each row. The bodies are spread over
 * several source files that all include this header, so a new test needs a declaration here and a
 * definition in one of them.
 */
#pragma once
#include <QObject>

// The designer's native parts: the field collection, its fields, the
// settings it builds, the painted controls, the template preview and the
// scroll area.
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
    // Without a group field the indicators must still reach the results, each with method 1.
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

    // template preview
    void previewWithoutRecords();
    void previewGroupLevels_data();
    void previewGroupLevels();
    void previewGroupsOrderAsText_data();
    void previewGroupsOrderAsText();
    void previewSortsGroupsBySums();
    void previewSortsRecords_data();
    void previewSortsRecords();
    void previewSortOfMixedValuesKeepsEveryRecord();
    void previewSums_data();
    void previewSums();
    void previewTexts_data();
    void previewTexts();
    void previewBadSampleData_data();
    void previewBadSampleData();
    void previewWithoutCollectionKeepsRows();
    void previewOutlivesItsCollectionWithoutCrash();
    void previewFollowsCollection();
    void previewPaintsGrid();

    // scroll area
    void scrollAreaWithoutContent();
    void scrollAreaWideContent();
    void scrollAreaNarrowContent();
    void scrollAreaSameContentTwice();
    // A turn with a vertical part, even a mixed one such as (10, -120), stays unaccepted and moves
    // nothing.
    void scrollAreaVerticalWheelGoesOn();
    // Needs an exposed window, because the presses go through real window coordinates.
    void scrollAreaTrackPress();
};
