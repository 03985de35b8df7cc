.pragma library

// The reader vendors of the fingerprint templates: the hub's code, the
// caption, the helper program's request and template key, the record field.
var Vendors = [
    { "code": 10, "text": QT_TRANSLATE_NOOP("PopupFingerPrint", "Hikvision"), "key": "Hikvision", "field": ":hikvision" },
    { "code": 11, "text": QT_TRANSLATE_NOOP("PopupFingerPrint", "ZKTeco"), "key": "ZkTeco", "field": ":zkteco" },
    { "code": 12, "text": QT_TRANSLATE_NOOP("PopupFingerPrint", "Anwiz"), "key": "Anviz", "field": ":anviz" },
    { "code": 13, "text": QT_TRANSLATE_NOOP("PopupFingerPrint", "Dahua"), "key": "Dahua", "field": ":dahua" }
];

function vendorOf(code) {
    for (var i = 0; i < Vendors.length; ++i) {
        if (Vendors[i].code === code)
            return Vendors[i];
    }
    return Vendors[0];
}

function isTemplate(value) {
    return value !== undefined && value !== null && String(value).length > 0
            && !(value instanceof ArrayBuffer && value.byteLength === 0);
}

function hasTemplates(templates) {
    for (var i = 0; i < Vendors.length; ++i) {
        if (isTemplate(templates[Vendors[i].key]))
            return true;
    }
    return false;
}

// The vendor fields of a record from the program's templates: a vendor
// without a template is written empty.
function addTemplates(values, templates) {
    for (var i = 0; i < Vendors.length; ++i)
        values[Vendors[i].field] = isTemplate(templates[Vendors[i].key]) ? templates[Vendors[i].key] : "";
    return values;
}
