.pragma library

// What the plan pages share: the fields of a plan record, the record map the
// editor writes, and the chooser models of a server.

function __number(value) {
    var number = Number(value);
    return value === undefined || value === null || value === "" || isNaN(number) ? 0 : number;
}

function __text(value) {
    return value === undefined || value === null ? "" : String(value);
}

// The shown fields of a plan record; "scale" is 100 without a record.
function readRecord(object) {
    if (!object)
        return { "name": "", "description": "", "content": "", "angle": 0, "scale": 100, "horizontal": 0, "vertical": 0 };
    return {
        "name": __text(object.view("name")),
        "description": __text(object.view("description")),
        "content": __text(object.view("content")),
        "angle": __number(object.link("angle")),
        // A new plan has no scale of its own yet: it reads as 100.
        "scale": object.id() === 0 && !__number(object.link("scale")) ? 100 : __number(object.link("scale")),
        "horizontal": __number(object.link("horizontal")),
        "vertical": __number(object.link("vertical"))
    };
}

// The record map of a plan; the view settings go back as they were read.
function recordParams(map, name, description, content, fields, id) {
    map[":name"] = name;
    map[":description"] = description;
    map[":content"] = content;
    map[":angle"] = fields.angle;
    map[":scale"] = fields.scale;
    map[":horizontal"] = fields.horizontal;
    map[":vertical"] = fields.vertical;
    if (id > 0)
        map[":id"] = id;
    return map;
}

// The chooser trees of a server, each made once and only where the operator's
// rights grant its section; `models` holds "areas", "channels" and "video".
function makeModels(provider, server, models) {
    if (!provider || server <= 0)
        return models;
    var rows = [["areas", "Areas", "Areas"], ["channels", "SkudDevices", "SkudChannels"],
                ["video", "VideoServerDevices", "VideoServerChannels"]];
    for (var i = 0; i < rows.length; ++i) {
        if (!models[rows[i][0]] && provider.isAvailable(server, rows[i][1]))
            models[rows[i][0]] = provider.sectionModel(rows[i][2], server, true);
    }
    return models;
}

// The zoom of the monitoring page: slider -100 … 100 around 1, never below 0.03.
function zoomScale(value) {
    return Math.max(0.03, 1 + value / 100);
}

// The point of the content (unscaled, of that size) at the centre of the view.
function centreOf(position, viewSize, scale, contentSize) {
    return Math.max(0, Math.min((position + viewSize / 2) / scale, contentSize));
}

// The content position that puts that point at the centre of the view, as
// far as the content reaches.
function placeCentre(centre, viewSize, scale, contentSize) {
    var last = Math.max(0, contentSize * scale - viewSize);
    return Math.max(0, Math.min(centre * scale - viewSize / 2, last));
}

// Where a popup of that width goes beside a point: to its left when it would
// pass the right edge.
function popupX(pointX, popupWidth, pageWidth) {
    if (pointX + popupWidth > pageWidth)
        return Math.max(0, pointX - popupWidth);
    return pointX;
}
