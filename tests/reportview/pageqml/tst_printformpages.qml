import QtQuick 2.12
import QtTest 1.2
import "qrc:/Dialogs" as Dialogs

// The print form pages on the real provider and report object against the
// test peer: what the agreement and work-time pages ask for and when, the
// forms they show, the XML export saved as it came and the left pane's width.
Item {
    id: root
    width: 1100
    height: 600

    Component { id: agreementComponent; Dialogs.AgreementView { width: 1100; height: 600 } }
    Component { id: vornComponent; Dialogs.VornReportView { width: 1100; height: 600 } }

    TestCase {
        name: "PrintformPages"
        when: windowShown

        function cleanup() {
            peer.answerSaveDialogs("");
        }

        function filterOf(function_) {
            return peer.lastRequest(function_).filter;
        }

        function test_agreementAsksOnceWhenOpened() {
            peer.useForms();
            var before = peer.calls("createReports(params)");
            var page = createTemporaryObject(agreementComponent, root);
            verify(page);
            tryCompare(page.browser, "reportHeight", 471, 10000);
            compare(peer.calls("createReports(params)"), before + 1);
            var request = peer.lastRequest("createReports(params)");
            compare(request.id, 0);
            compare(request.filter, { "module": "Passes", "form": "Agreement" });
            compare(page.browser.orientation, 0);
            compare(page.browser.width, 700);
            // CREATE REPORT asks again.
            mouseClick(findChild(page, "createButton"));
            tryVerify(function() { return peer.calls("createReports(params)") === before + 2; }, 10000);
        }

        function test_vornAsksNothingUntilCreate_data() {
            return [
                { tag: "T-13, no district", type: 1, district: 0, form: "T13" },
                { tag: "0504421, a district", type: 2, district: 1, form: "0504421" }
            ];
        }

        function test_vornAsksNothingUntilCreate(data) {
            peer.useForms();
            var before = peer.calls("createReports(params)");
            var page = createTemporaryObject(vornComponent, root);
            verify(page);
            // Whatever the opening page sent has reached the server.
            verify(peer.roundTrip(), "a round trip to the server");
            compare(peer.calls("createReports(params)"), before);
            var month = findChild(page, "editMonth");
            var district = findChild(page, "editDistrict");
            if (data.district) {
                district.value = data.district;
                district.view = "HQ";
            }
            findChild(page, "__editReportType").value = data.type;
            mouseClick(findChild(page, "createButton"));
            verify(page.busy);
            tryVerify(function() { return !page.busy; }, 10000);
            compare(peer.calls("createReports(params)"), before + 1);
            var expected = { "module": "VORN", "form": data.form, "month": month.month, "year": month.year };
            if (data.district) {
                expected["district"] = 1;
                expected["district_name"] = "HQ";
            }
            compare(filterOf("createReports(params)"), expected);
            compare(page.browser.orientation, 1);
            compare(page.browser.width, 1100);
            verify(page.browser.reportHeight > 200);

            // The XML export always asks for T-13 and is saved as it came.
            var xmlName = testOutputDir + "/export-" + data.form + ".xml";
            peer.removeFile(xmlName);
            peer.answerSaveDialogs(xmlName);
            var xmlCalls = peer.calls("exportXml(params)");
            mouseClick(findChild(page, "xmlButton"));
            tryVerify(function() { return peer.fileExists(xmlName); }, 10000);
            compare(peer.calls("exportXml(params)"), xmlCalls + 1);
            var xmlExpected = JSON.parse(JSON.stringify(expected));
            xmlExpected["form"] = "T13";
            compare(filterOf("exportXml(params)"), xmlExpected);
            verify(peer.fileHolds(xmlName, xmlExpected));

            // The workbook asks for the switch's form.
            var bookName = testOutputDir + "/timesheet-" + data.form + ".xlsx";
            peer.removeFile(bookName);
            peer.answerSaveDialogs(bookName);
            mouseClick(findChild(page, "xlsxButton"));
            tryVerify(function() { return peer.fileSize(bookName) > 0; }, 10000);
            compare(filterOf("exportXlsx(params)"), expected);
        }

        function test_storedPaneWidth_data() {
            return [
                { tag: "none stored, a fifth below the controls' width", stored: undefined, width: 300 },
                { tag: "50 is raised to the controls' width", stored: 50, width: 300 },
                { tag: "400 kept", stored: 400, width: 400 }
            ];
        }

        function test_storedPaneWidth(data) {
            peer.useForms();
            if (data.stored === undefined)
                settings.setParam(0, "VornReportView", "containerWidth", undefined);
            else
                settings.setParam(0, "VornReportView", "containerWidth", data.stored);
            var page = createTemporaryObject(vornComponent, root);
            verify(page);
            var pane = findChild(page, "leftPane");
            tryCompare(pane, "width", data.width);
            // Its controls are whole: the third column of months and the second form type.
            var month = findChild(page, "editMonth");
            var type = findChild(page, "__editReportType");
            for (var item of [month, type])
                verify(item.mapToItem(pane, item.width, 0).x <= pane.width, item.objectName + " is whole");
            // A change by hand is written back.
            pane.width = 350;
            compare(Number(settings.param(0, "VornReportView", "containerWidth")), 350);
        }
    }
}
