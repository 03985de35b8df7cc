.pragma library

// The stored time and attendance settings of an owner as the controls show
// them: every value outside its choices falls back to the first choice
// (a "Sum" interval to "Month").
function normalise(values) {
    var v = {};
    for (var key in values)
        v[key] = values[key];
    v.move = v.move < 0 ? 0 : (v.move > 1 ? 1 : v.move);
    if (v.moveCheck === 0)
        v.moveCheck = 1;
    if (v.fine === 0)
        v.fine = 1;
    if (v.method < 1 || v.method > 3)
        v.method = 1;
    if (v.method === 1 && (v.interval < 1 || v.interval > 2))
        v.interval = 1;
    if (v.method === 2 && (v.interval < 3 || v.interval > 6))
        v.interval = 3;
    if (v.overtime < 1 || v.overtime > 2)
        v.overtime = 1;
    if (v.object < 1 || v.object > 2)
        v.object = 1;
    return v;
}

// The interval choices of an account method: "Sum" counts by month only.
function intervals(method) {
    return method === 2 ? [3] : [1, 2];
}

// The record's owner link: owner type x 10000 + owner id.
function ownerKey(type, subject) {
    return type * 10000 + subject;
}

// The models of an owner's time and attendance panels, made through the
// object provider: the applying settings record, the selectors' choices, all
// areas and the owner's work areas and own areas (each only with its right).
function vornModels(provider, server, type, owner, rights) {
    var filter = { ":type": type, ":subject": owner };
    var models = {};
    if (rights["VornAffiliation"]) {
        models["affiliation"] = provider.createList("SkudAffiliation", server, filter);
        models["duties"] = provider.sectionModelCached("Duties", server);
        models["rules"] = provider.sectionModelCached("RegimViolationRules", server);
    }
    // The areas table is flat: no server node over a single server.
    models["areas"] = provider.sectionModel("Areas", server, true);
    provider.createGroups();
    if (rights["VornAffiliation"])
        models["workAreas"] = provider.treeModelServerOnce("WorkAreas", server, filter);
    if (rights["OwnAreas"])
        models["ownAreas"] = provider.treeModelServerOnce("OwnAreas", server, filter);
    return models;
}
