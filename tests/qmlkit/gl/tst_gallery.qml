import QtQuick 2.12
import QtTest 1.2

// The gallery of every control grabbed under OpenGL, with the colours an
// operator sees per control and state; the picture stays beside the test
// output as qmlkit/gallery.png.
Item {
    id: stage
    width: 1020
    height: 600

    Component {
        id: galleryComponent
        Gallery {}
    }

    TestCase {
        id: testCase
        name: "Gallery"
        when: windowShown

        property var gallery: null
        property var image: null

        function initTestCase() {
            gallery = galleryComponent.createObject(stage);
            // Let the animations started at creation settle: the pop-up's is
            // the longest (300 ms).
            var popup = findChild(gallery, "popup");
            tryCompare(popup.container, "opacity", 1);
            tryCompare(popup.container, "height", popup.appearanceValue);
            // Every animation has ended once three grabs in a row are the same.
            var same = 0;
            tryVerify(function() {
                var shot = grabImage(gallery);
                same = image !== null && shot.equals(image) ? same + 1 : 0;
                image = shot;
                return same >= 2;
            }, 10000, "the gallery settled");
            image.save(testOutputDir + "/gallery.png");
        }

        function control(name) {
            var item = findChild(gallery, name);
            verify(item, name);
            return item;
        }

        function close(pixel, colour, tolerance) {
            var target = Qt.darker(colour, 1.0);
            return Math.abs(pixel.r - target.r) * 255 <= tolerance
                && Math.abs(pixel.g - target.g) * 255 <= tolerance
                && Math.abs(pixel.b - target.b) * 255 <= tolerance;
        }

        // Pixels of a control's rectangle (its own coordinates) in `colour`.
        function count(name, colour, rect, tolerance) {
            var item = control(name);
            var r = rect || Qt.rect(0, 0, item.width, item.height);
            var origin = item.mapToItem(gallery, r.x, r.y);
            var found = 0;
            for (var y = Math.round(origin.y); y < Math.round(origin.y + r.height); ++y) {
                for (var x = Math.round(origin.x); x < Math.round(origin.x + r.width); ++x) {
                    if (close(image.pixel(x, y), colour, tolerance === undefined ? 6 : tolerance))
                        ++found;
                }
            }
            return found;
        }

        function shows(name, colour, rect, tolerance) {
            verify(count(name, colour, rect, tolerance) > 0, name + " shows " + colour);
        }

        function lacks(name, colour, rect, tolerance) {
            compare(count(name, colour, rect, tolerance), 0, name + " lacks " + colour);
        }

        function test_pictureSaved() {
            verify(image.width === gallery.width && image.height === gallery.height);
        }

        function test_buttons() {
            shows("button", "#77848c");                                    // tinted icon
            shows("buttonChecked", "#6BC57F", Qt.rect(0, 26, 28, 2));       // checked bar
            lacks("buttonChecked", "#CDCBC6", Qt.rect(0, 26, 28, 2));
            shows("buttonUnchecked", "#CDCBC6", Qt.rect(0, 26, 28, 2));
            shows("selectButton", "#EE7E4E");
            shows("selectButton", "#FFFFFF", Qt.rect(6, 6, 12, 12));        // white icon on it
            shows("roundButton", "#77848C");
            shows("imageColored", "#339966");
            shows("buttonSimple", "#E6E6E6");
            shows("buttonSimple", "#77848c", Qt.rect(0, 0, 29, 27));        // its icon
            shows("buttonIcon", "#77848c");
        }

        function test_indicatorButtons() {
            shows("indicatorOn", "#EE7E4E");                                // counter
            shows("indicatorOn", "#77848C");                                // enabled, checked
            shows("indicatorOff", "#B8623D");                               // blocked counter
            lacks("indicatorOff", "#EE7E4E");
            shows("indicatorOff", Qt.rgba(242 / 255, 226 / 255, 219 / 255, 1), undefined, 8); // #2FB8623D on white
        }

        function test_mainAndSlideButtons() {
            shows("mainEnabled", "#EE7E4E");
            shows("mainEnabled", "#FFFFFF", Qt.rect(10, 8, 90, 18));        // its text
            shows("mainDisabled", "#CDCBC6");
            lacks("mainDisabled", "#EE7E4E");
            shows("slideEnabled", "#77848c");
            shows("slideDisabled", "#CDCBC6");
            lacks("slideDisabled", "#77848c");
        }

        function test_checksAndTabs() {
            shows("checkButtonOn", "#6BC57F");
            lacks("checkButtonOff", "#6BC57F");
            shows("tab", "#EE7E4E", Qt.rect(0, 26, 70, 2));
            shows("clickIndicator", "#F0F0F0", undefined, 2);               // hover tint
            shows("header", "#77848c", undefined, 24);
            shows("checkOn", "#6BC57F");
            shows("checkOn", "#FFFFFF", Qt.rect(2, 4, 18, 18));             // tick
            lacks("checkOff", "#6BC57F");
            shows("checkOff", "#CDCBC6");
        }

        function test_switches() {
            shows("sliderOn", "#6BC57F");
            lacks("sliderOff", "#6BC57F");
            shows("sliderOff", "#CDCBC6");
            shows("switchOn", "#6BC57F");
            shows("switchOff", "#CDCBC6");
        }

        function test_segmentSwitches() {
            // Track from x 7 (frame border and margin), rows clear of the texts.
            lacks("dipSwitch", "#77848c", Qt.rect(20, 5, 90, 2));
            shows("dipSwitch", "#77848c", Qt.rect(140, 5, 90, 2));
            // Caption 60 px, then three segments of 63 px.
            lacks("tripleSwitch", "#77848c", Qt.rect(70, 3, 40, 2));
            shows("tripleSwitch", "#77848c", Qt.rect(200, 3, 40, 2));
        }

        function test_modes() {
            shows("mode", "#EE7E4E");
            var modes = control("modes");
            var tiles = modes.width / 2 - 130;
            // Tiles of 80 with gaps of 10, centred: only the second is checked.
            lacks("modes", "#EE7E4E", Qt.rect(tiles, 0, 80, 80));
            shows("modes", "#EE7E4E", Qt.rect(tiles + 90, 0, 80, 80));
            shows("modes", "#CDCBC6", Qt.rect(tiles + 180, 0, 80, 80));
        }

        function test_groups() {
            shows("group", "#CDCBC6", Qt.rect(0, 20, 40, 30));              // the check box inside
            compare(control("groupCollapsed").height, 20);
            lacks("groupCollapsed", "#CDCBC6", Qt.rect(0, 21, 40, 30)); // no check box below the header
        }

        function test_links() {
            shows("clink", "#808080", undefined, 24);
            shows("link", "#808080", undefined, 24);
            shows("link", "#808080", Qt.rect(0, 4, 16, 16), 48);           // its tinted icon (thin strokes)
        }

        function test_focusedField() {
            // Active look: the frame's outline in the disabled grey, the edit
            // picture in place of the text icon.
            shows("textFocused", "#CDCBC6", Qt.rect(90, 0, 150, 1));
            lacks("textFocused", "#E6E6E6", Qt.rect(90, 0, 150, 1));
        }

        function test_popup() {
            var layer = control("popupLayer");
            // Container at (10, 10), 200 wide, three rows and margins high.
            shows("popupLayer", "#F7F8FC", Qt.rect(150, 30, 50, 60));
            shows("popupLayer", "#E6E6E6", Qt.rect(10, 10, 200, 1));
            shows("popupLayer", "#77848c", Qt.rect(18, 14, 30, 90));         // row icons
            // The soft shadow darkens the rows just under the container.
            var below = count("popupLayer", "#FFFFFF", Qt.rect(40, 111, 140, 2), 1);
            verify(below < 140, "shadow under the pop-up");
            compare(count("popupLayer", "#FFFFFF", Qt.rect(40, 140, 140, 2), 1), 280, "and none further down");
        }

        function test_fields() {
            var dark = "#4D4D4D";
            shows("captionEdit", dark, undefined, 40);
            lacks("captionEdit", "#E6E6E6", Qt.rect(0, 31, 250, 3));        // filled: line hidden
            shows("textRequired", "#B8623D");                               // error frame and icon
            shows("textRequired", "#B8623D", Qt.rect(80, 0, 170, 1), 10);
            lacks("textFilled", "#B8623D");
            shows("textFilled", "#E6E6E6", Qt.rect(90, 0, 150, 1));
            shows("textFilled", dark, undefined, 40);
            shows("textTop", "#E6E6E6", Qt.rect(20, 11, 200, 1));           // frame under the label
            lacks("textTop", "#E6E6E6", Qt.rect(20, 0, 200, 10));
            shows("numberEdit", dark, undefined, 40);
            shows("numberInput", "#E6E6E6");
            shows("numberInput", dark, undefined, 40);
            shows("plainText", dark, undefined, 40);
            shows("scriptEdit", "#999999", undefined, 24);                  // "Empty"
            shows("input", "#999999", undefined, 24);                       // placeholder
            shows("password", dark, undefined, 40);                         // masked characters
            shows("mainEdit", "#999999", undefined, 24);
        }
    }
}
