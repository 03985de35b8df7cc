import QtQuick 2.12
import QtTest 1.12
import "qrc:/Dialogs" as Dialogs
import "qrc:/Dialogs/Common" as Common

// Each record editor over a demo record, in the item area the section page
// gives it on a 1280 x 1024 screen: every text on screen is whole or ends in
// an ellipsis, no field shows its text from the middle, and no two texts lie
// over one another. The editors' pictures are kept in test-output/textfit/.
Item {
    id: root
    width: 900
    height: 900

    // What a section page offers its editor.
    Item {
        id: editView
        anchors.fill: parent
        property alias popup: __popup
        property int parentId: 0
        property string parentName: ""
        property QtObject itemView: QtObject { signal refreshed() }
        property url editor
        readonly property alias page: __loader.item
        function checkItems() { return true; }
        function loadComplite(section, id) {}
        function startWaitIndication() {}
        function stopWaitIndication() {}
        Loader { id: __loader; anchors.fill: parent; source: editView.editor }
        Common.Popup { id: __popup }
    }

    Component { id: visorComponent; Dialogs.VisorView {} }

    // Measures single words of a wrapped text in its own font.
    TextMetrics { id: wordMetrics }

    TestCase {
        name: "TextFit"
        when: windowShown

        // The shown rectangle of a text in the root's coordinates: its painted
        // content placed by its alignment.
        function paintedRect(item) {
            var w = Math.min(item.contentWidth, item.width > 0 ? Math.max(item.width, item.contentWidth) : item.contentWidth);
            var h = item.contentHeight;
            var dx = 0;
            if (item.horizontalAlignment === Text.AlignRight)
                dx = item.width - w;
            else if (item.horizontalAlignment === Text.AlignHCenter)
                dx = (item.width - w) / 2;
            var dy = 0;
            if (item.verticalAlignment === Text.AlignBottom)
                dy = item.height - h;
            else if (item.verticalAlignment === Text.AlignVCenter)
                dy = (item.height - h) / 2;
            var p = item.mapToItem(root, dx, dy);
            return Qt.rect(p.x, p.y, w, h);
        }

        function intersect(a, b) {
            var x = Math.max(a.x, b.x), y = Math.max(a.y, b.y);
            var r = Math.min(a.x + a.width, b.x + b.width), bottom = Math.min(a.y + a.height, b.y + b.height);
            return r > x && bottom > y ? Qt.rect(x, y, r - x, bottom - y) : null;
        }

        function isText(item) {
            return item.text !== undefined && item.contentWidth !== undefined && item.elide !== undefined
                    && item.truncated !== undefined;
        }

        function isInput(item) {
            return item.displayText !== undefined && item.cursorPosition !== undefined && item.positionAt !== undefined;
        }

        // Fields not being edited that show their text from somewhere in its middle.
        function scrolledInputs(item, found) {
            if (!item || !item.visible)
                return found;
            if (isInput(item) && !item.activeFocus && item.displayText.length > 0 && item.width > 0
                    && item.positionAt(1, item.height / 2) > 0)
                found.push("shown from its middle: \"" + item.displayText + "\" (" + (item.objectName || "field") + ")");
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i)
                scrolledInputs(children[i], found);
            return found;
        }

        // The texts on screen under the item, with the clip they are seen through.
        function shownTexts(item, clip, found, flicked) {
            if (!item || !item.visible || item.opacity === 0)
                return found;
            flicked = flicked || (item.contentY !== undefined && item.flicking !== undefined);
            if (item.clip && item.width !== undefined) {
                var p = item.mapToItem(root, 0, 0);
                clip = intersect(clip, Qt.rect(p.x, p.y, item.width, item.height));
                if (!clip)
                    return found;
            }
            var input = isInput(item);
            if ((isText(item) && String(item.text).trim().length > 0)
                    || (input && String(item.displayText).trim().length > 0)) {
                var rect = paintedRect(item);
                var seen = intersect(rect, clip);
                if (seen && seen.width > 2 && seen.height > 2)
                    found.push({ item: item, rect: rect, seen: seen, input: input, flicked: flicked });
            }
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i)
                shownTexts(children[i], clip, found, flicked);
            return found;
        }

        // A text wider than the framed or filled box it sits in (a tile, a button).
        function beyondItsBox(entry) {
            var box = entry.item.parent;
            if (!box || box.border === undefined || box.radius === undefined)
                return false;
            if (box.border.width === 0 && box.color.a === 0)
                return false;
            var p = box.mapToItem(root, 0, 0);
            return entry.rect.x < p.x - 1 || entry.rect.x + entry.rect.width > p.x + box.width + 1;
        }

        function describe(entry) {
            return "\"" + (entry.input ? entry.item.displayText : entry.item.text) + "\" ("
                    + (entry.item.objectName || (entry.input ? "field" : "text")) + ")";
        }

        function inside(item, ancestor) {
            for (var p = item; p; p = p.parent) {
                if (p === ancestor)
                    return true;
            }
            return false;
        }

        // The image buttons on screen under the item, in the root's coordinates.
        function shownButtons(item, found) {
            if (!item || !item.visible || item.opacity === 0)
                return found;
            if (item.buttonImage !== undefined && item.width > 0 && item.height > 0) {
                var p = item.mapToItem(root, 0, 0);
                found.push({ item: item, rect: Qt.rect(p.x, p.y, item.width, item.height) });
                return found;
            }
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i)
                shownButtons(children[i], found);
            return found;
        }

        // Pictures on screen whose file is not there.
        function brokenPictures(item, found) {
            if (!item || !item.visible || item.opacity === 0)
                return found;
            if (item.fillMode !== undefined && item.status !== undefined && item.status === Image.Error)
                found.push("no picture: " + item.source);
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i)
                brokenPictures(children[i], found);
            return found;
        }

        // A wrapped text broken inside a word: a word wider than the text's
        // lines cannot stand on one of them.
        function splitWord(t) {
            // A word cut off by the ellipsis is no split one.
            if (t.wrapMode === Text.NoWrap || t.lineCount <= 1 || t.width <= 0
                    || (t.elide !== Text.ElideNone && t.truncated))
                return "";
            var words = String(t.text).split(/\s+/);
            wordMetrics.font = t.font;
            for (var i = 0; i < words.length; ++i) {
                wordMetrics.text = words[i];
                if (words[i].length > 1 && wordMetrics.advanceWidth > t.width + 1)
                    return words[i];
            }
            return "";
        }

        // Texts cut without an ellipsis and texts over one another.
        function faults(area) {
            var texts = shownTexts(area, Qt.rect(0, 0, root.width, root.height), []);
            var found = [];
            for (var i = 0; i < texts.length; ++i) {
                var t = texts[i].item;
                // A text field's natively drawn Cyrillic shows as boxes in a
                // scrolled view.
                if (texts[i].flicked && t.parent && t.parent.placeholderText !== undefined
                        && t.renderType === Text.NativeRendering && /[\u0400-\u04ff]/.test(texts[i].input ? t.displayText : t.text))
                    found.push("drawn natively: " + describe(texts[i]));
                if (texts[i].input)
                    continue;
                var split = splitWord(t);
                if (split !== "")
                    found.push("split mid-word: \"" + split + "\" in " + describe(texts[i]));
                var single = t.wrapMode === Text.NoWrap || t.lineCount <= 1;
                var wider = t.contentWidth > t.width + 1 || t.implicitWidth > t.width + 1;
                if (t.elide === Text.ElideNone && single && wider && t.width > 0)
                    found.push("cut: " + describe(texts[i]) + " " + Math.round(t.implicitWidth) + " > " + t.width);
                else if (texts[i].seen.width + 1 < Math.min(texts[i].rect.width, t.width > 0 ? t.width : texts[i].rect.width))
                    found.push("clipped: " + describe(texts[i]));
                else if (beyondItsBox(texts[i]))
                    found.push("beyond its box: " + describe(texts[i]));
            }
            for (var a = 0; a < texts.length; ++a) {
                for (var b = a + 1; b < texts.length; ++b) {
                    var over = intersect(texts[a].seen, texts[b].seen);
                    if (over && over.width > 2 && over.height > 2)
                        found.push("overlap: " + describe(texts[a]) + " and " + describe(texts[b]));
                }
            }
            var buttons = shownButtons(area, []);
            for (var c = 0; c < texts.length; ++c) {
                for (var d = 0; d < buttons.length; ++d) {
                    if (inside(texts[c].item, buttons[d].item))
                        continue;
                    var under = intersect(texts[c].seen, buttons[d].rect);
                    if (under && under.width > 2 && under.height > 2)
                        found.push("under a button: " + describe(texts[c]) + " ("
                                   + (buttons[d].item.objectName || "button") + ")");
                }
            }
            return brokenPictures(area, scrolledInputs(area, found));
        }

        // The texts on screen that read exactly `text`.
        function shownWith(area, text) {
            var texts = shownTexts(area, Qt.rect(0, 0, root.width, root.height), []);
            return texts.filter(function(entry) { return !entry.input && entry.item.text === text; });
        }

        // The faults once the record's texts have been laid out: they are
        // looked for until none is left.
        function settledFaults(area) {
            var found = faults(area);
            for (var i = 0; i < 60 && found.length > 0; ++i) {
                wait(50);
                found = faults(area);
            }
            return found;
        }

        // Every picture a page or script names is in the resources.
        function test_pictures() {
            var missing = pictures.missing();
            verify(missing.length === 0, "not in the resources:\n" + missing.join("\n"));
        }

        // The visor over the whole item area: its doors and its queue.
        function test_visor() {
            root.width = 1280;
            root.height = 930;
            var visor = provider.getItem("VisorSettings", 1, 1);
            tryVerify(function() { return visor.view("name") !== ""; }, 5000, "the visor's record arrives");
            var page = createTemporaryObject(visorComponent, root, { "visor": visor, "width": 1280, "height": 930 });
            verify(page);
            tryVerify(function() {
                var tiles = page.tiles();
                return tiles.length > 0 && tiles[0].title !== "";
            }, 10000, "the doors read their channels");
            tryVerify(function() { return page.model && page.model.rowCount() > 0; }, 10000, "the queue's events");
            waitForRendering(page, 3000);
            var found = settledFaults(page);
            var saved = false;
            page.grabToImage(function(result) {
                result.saveToFile(testOutputDir + "/Visor.png");
                saved = true;
            });
            tryVerify(function() { return saved; }, 3000);
            verify(found.length === 0, found.join("\n"));
        }

        // The plan editor's property bubble over each kind of item of the
        // demo's plan, chosen by a press on it.
        function test_planBubble_data() {
            return [
                { tag: "door", x: 112, y: 30, type: 2 },
                { tag: "zone", x: 130, y: 200, type: 3 },
                { tag: "label", x: 350, y: 90, type: 4 },
                { tag: "camera", x: 211, y: 71, type: 5 }
            ];
        }

        function test_planBubble(data) {
            editView.editor = "";
            editView.editor = "qrc:/Dialogs/Items/Plans.qml";
            tryVerify(function() { return editView.page !== null; }, 5000, "the editor loads");
            var page = editView.page;
            var object = provider.getItem("Plans", 1, 1);
            page.setObject(object);
            tryVerify(function() { return object.recordsCount() > 0; }, 5000, "the record arrives");
            waitForRendering(page, 3000);
            page.flickable.contentX = 0;
            page.flickable.contentY = 0;
            tryVerify(function() {
                mouseClick(page.scene, data.x, data.y);
                return page.propertyPopup.visible && page.propertyEditor.item !== null;
            }, 5000, "the bubble shows");
            waitForRendering(page, 3000);
            var found = settledFaults(page.propertyPopup);
            var saved = false;
            page.grabToImage(function(result) {
                result.saveToFile(testOutputDir + "/PlanBubble-" + data.tag + ".png");
                saved = true;
            });
            tryVerify(function() { return saved; }, 3000);
            verify(found.length === 0, found.join("\n"));
        }

        // The editors' item area again after the visor's.
        function cleanup() {
            root.width = 900;
            root.height = 900;
        }

        function test_editor_data() {
            return [
                { tag: "post", section: "Posts", id: 1 },
                { tag: "duty", section: "Duties", id: 1 },
                { tag: "route", section: "SkudRouts", id: 1 },
                { tag: "access channel", section: "SkudChannels", id: 1 },
                // The first attendance mode is shown for the default one.
                { tag: "access channel, default mode", section: "SkudChannels", id: 2 },
                { tag: "parking device", section: "ParkingDevices", id: 1 },
                { tag: "alarm panel", section: "OpsDevices", id: 1 },
                { tag: "video server", section: "VideoServerDevices", id: 1 },
                { tag: "person", section: "Persons", id: 1, whole: ["Правило нарушений:"], scroll: true },
                { tag: "task", section: "Tasks", id: 1 },
                { tag: "observer", section: "Observers", id: 1 },
                { tag: "zone", section: "Areas", id: 1 },
                { tag: "accounting rule", section: "WorkAccountingRules", id: 1 },
                { tag: "regime violation rule", section: "RegimViolationRules", id: 1 },
                { tag: "absence reason", section: "AbsenceReasons", id: 1 },
                { tag: "district", section: "Districts", id: 10 },
                { tag: "video channel", section: "VideoChannels", id: 1 },
                { tag: "video server channel", section: "VideoServerChannels", id: 1 },
                { tag: "report designer", section: "Reports", id: 3 }
            ];
        }

        function test_editor(data) {
            editView.editor = "";
            editView.editor = "qrc:/Dialogs/Items/" + data.section + ".qml";
            tryVerify(function() { return editView.page !== null; }, 5000, "the editor loads");
            var object = provider.getItem(data.section, data.id, 1);
            editView.page.setObject(object);
            tryVerify(function() { return object.recordsCount() > 0; }, 5000, "the record arrives");
            waitForRendering(editView.page, 3000);
            var found = settledFaults(editView.page);
            // A long editor is looked at down to its end.
            var scroller = data.scroll ? findChild(editView.page, "scroller") : null;
            if (scroller) {
                var end = Math.max(0, scroller.contentHeight - scroller.height);
                for (var step = 1; step <= 4 && end > 0; ++step) {
                    scroller.contentY = end * step / 4;
                    waitForRendering(editView.page, 3000);
                    found = found.concat(settledFaults(editView.page).map(function(fault) {
                        return fault + " (scrolled to " + Math.round(scroller.contentY) + ")";
                    }));
                }
                scroller.contentY = 0;
                waitForRendering(editView.page, 3000);
            }
            // What the operator sees, kept in test-output/textfit/.
            var saved = false;
            editView.page.grabToImage(function(result) {
                result.saveToFile(testOutputDir + "/" + data.section + ".png");
                saved = true;
            });
            tryVerify(function() { return saved; }, 3000);
            verify(found.length === 0, found.join("\n"));
            var whole = data.whole || [];
            for (var w = 0; w < whole.length; ++w)
                verify(shownWith(editView.page, whole[w]).length > 0, "shown whole: " + whole[w]);
        }
    }
}
