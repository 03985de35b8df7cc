.pragma library

// The models of an owner's access rights panel, made through the object
// provider: the enabled channels of the owner's server, the schedules, the
// antipassback membership and the accesses tree grouped by owner.
function accessModels(provider, server, type, owner) {
    var filter = { ":type": type, ":subject": owner };
    var models = {
        "channels": provider.skudChannelsModel(server, true),
        "schedules": provider.sectionModelCached("Schedules", server),
        "membership": provider.createList("SkudAffiliation", server, filter)
    };
    // The groups are taken by the next tree made.
    provider.createGroups();
    provider.appendGroup("owner", "Owners", false);
    provider.appendGroup("id", "Accesses", false);
    models["accesses"] = provider.treeModelServerOnce("Accesses", server, filter);
    return models;
}

// The parking panel's models: the parking channels and the owner's parking
// accesses grouped like the accesses.
function parkingModels(provider, server, type, owner) {
    var channels = provider.sectionModel("ParkingChannels", server);
    provider.createGroups();
    provider.appendGroup("owner", "Owners", false);
    provider.appendGroup("id", "ParkingAccesses", false);
    return {
        "channels": channels,
        "accesses": provider.treeModelServerOnce("ParkingAccesses", server, { ":type": type, ":subject": owner })
    };
}

// Every model of a map, to be released with its host.
function values(models) {
    var list = [];
    for (var key in models)
        list.push(models[key]);
    return list;
}
