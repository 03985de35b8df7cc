.pragma library
// The current page and the keyboard order of its fields.

var Ui = null;
var ListView = 0;
var TreeView = 1;

// Field controllers make their page the current one.
function setUi(page) {
    Ui = page;
}

function elementValid(element) {
    return Boolean(Ui && Ui.bypassItems && element && element.controller
                   && element.controller.bypassPosition);
}

function updateBypass(element) {
    if (!elementValid(element))
        return;
    var position = element.controller.bypassPosition;
    Ui.bypassItems[position] = element;
    if (position === 1)
        element.controller.setFocus();
}

// Focus to the next visible registered field after `element`, wrapping to
// position 1; hidden fields are passed over, and a round without a visible
// one leaves the focus where it is.
function bypass(element) {
    if (!elementValid(element))
        return;
    var items = Ui.bypassItems;
    var rounds = Object.keys(items).length + 1;
    var current = element;
    for (var i = 0; i < rounds; ++i) {
        var position = current.controller.bypassPosition;
        var next = items[position + 1] || items[1];
        if (!next)
            return;
        if (next.visible) {
            next.controller.setFocus();
            return;
        }
        if (next === element)
            return;
        current = next;
    }
}

function check() {
    if (!Ui || !Ui.bypassItems || !Ui.bypassItems[1])
        return false;
    return Ui.bypassItems[1].controller.check();
}
