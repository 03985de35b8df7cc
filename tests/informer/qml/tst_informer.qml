import QtQuick 2.12
import QtTest 1.2
import "qrc:/Dialogs/Delegates" as Delegates
import "qrc:/Dialogs/Items" as Items
import "qrc:/Scripts/Informer.js" as JInformer
import "qrc:/Scripts/Exchange.js" as JExchange

Item {
    id: root
    width: 800
    height: 900

    Component { id: agentComponent; Items.InfoAgents { width: 640; height: 900 } }
    Component { id: senderComponent; Items.InfoSender { width: 640; height: 540 } }
    Component { id: ruleComponent; Items.InfoSendingRules { width: 640; height: 600 } }
    Component { id: scriptComponent; Items.Scripts { width: 640; height: 600 } }
    Component { id: taskComponent; Items.Tasks { width: 640; height: 1400 } }
    Component { id: exchangeComponent; Items.ExchangeAgents { width: 700; height: 1200 } }
    Component { id: agentRowComponent; Delegates.InfoAgents { } }
    Component { id: agentTypeRowComponent; Delegates.InfoAgentTypes { } }
    Component { id: ruleRowComponent; Delegates.InfoSendingRules { } }
    Component { id: taskRowComponent; Delegates.Tasks { } }
    Component { id: scriptRowComponent; Delegates.Scripts { } }
    Component { id: profileRowComponent; Delegates.Profiles { } }
    Component { id: userRowComponent; Delegates.Users { } }
    Component { id: exchangeRowComponent; Delegates.ExchangeAgents { } }

    // A dialog stand-in that counts its closing.
    QtObject {
        id: closer
        property int closed: 0
        function close() { ++closed; }
    }

    TestCase {
        name: "Informer"
        when: windowShown

        function init() { peer.clearCalls(); }

        // A stored record of the server, once its fields have arrived.
        function stored(section, id) {
            var object = provider.getItem(section, id, 1);
            tryVerify(function() { return object.id() === id && object.view("name") !== ""; }, 5000, section + " " + id);
            return object;
        }

        function page(component, section, id) {
            var editor = createTemporaryObject(component, root, {});
            editor.setObject(id > 0 ? stored(section, id) : provider.createItem(section, 1));
            return editor;
        }

        // Waits until the server has answered a call sent behind every call
        // the page made so far, and the page has had what came before.
        function roundTrip() {
            var before = peer.roundTrips();
            peer.roundTrip();
            tryVerify(function() { return peer.roundTrips() > before; }, 5000, "a round trip to the server");
        }

        function written(function_) {
            tryVerify(function() { return peer.calls(function_) === 1; }, 5000, function_);
            return peer.lastParams(function_)[0];
        }

        // Notification agents

        function test_agentShowsStoredMailAgent() {
            var editor = page(agentComponent, "InfoAgents", 1);
            compare(editor.moduleBox.value, 1);
            compare(editor.moduleBox.view, "SMTP");
            compare(editor.securityBox.value, 3);
            compare(editor.objectTimeout, 1000, "a stored timeout 0 shows 1000");
            verify(editor.connectionGroup.visible);
            compare(findChild(editor, "password").echoMode, TextInput.Password);
            compare(findChild(editor, "password").value, "stored-secret");
            verify(!editor.requestGroup.visible);
            verify(editor.reportPanel.visible);
            compare(findChild(editor, "reportTitle").text, "Send error");
            compare(findChild(editor, "reportDetails").text, "Details: 535 auth");
            compare(findChild(editor, "reportMoment").text, "2026-12-26 10:00:00");
        }

        function test_agentChoosingTelegramEmptiesConnection() {
            var editor = page(agentComponent, "InfoAgents", 5);
            editor.moduleBox.__selected(3, "Telegram", "");
            verify(!editor.connectionGroup.visible);
            compare(editor.senderField.label, "Phone:");
            editor.save();
            var map = written("updateData(section, params)");
            compare(map[":module"], "Telegram");
            compare(map[":type"], 3);
            compare(map[":host"], "");
            compare(map[":login"], "");
            compare(map[":password"], "");
            compare(map[":port"], 0);
            compare(map[":security"], "ssl", "the stored security stays until it is chosen");
            compare(map[":timeout"], 1000);
            compare(map[":default"], true);
            compare(map[":id"], 5);
            editor.moduleBox.__selected(1, "SMTP", "");
            verify(editor.connectionGroup.visible);
        }

        function test_agentSmsShowsAutoSecurityAndHidesBadReport() {
            var editor = page(agentComponent, "InfoAgents", 2);
            compare(editor.securityBox.value, 1, "security is read for SMTP agents only");
            compare(editor.securityBox.view, "Auto");
            verify(!editor.reportPanel.visible, "a report that is no JSON hides the panel");
            verify(editor.connectionGroup.visible);
            editor.securityBox.__selected(2, "None", "");
            editor.save();
            var map = written("updateData(section, params)");
            compare(map[":security"], "none");
            compare(map[":password"], "", "the password is written as typed, here empty");
            compare(map[":port"], 2775);
        }

        function test_agentTelegramPrompts_data() {
            return [
                { tag: "code", request: 1, fill: { "code": "12345" }, function_: "enterTelegramAuthCode(params)",
                  map: { "id": 3, "code": "12345" } },
                { tag: "name", request: 2, fill: { "firstName": "Ivan", "lastName": "Petrov" },
                  function_: "enterTelegramUserName(params)", map: { "id": 3, "firstname": "Ivan", "lastname": "Petrov" } },
                { tag: "password", request: 3, fill: { "requestPassword": "pw" },
                  function_: "enterTelegramUserPassword(params)", map: { "id": 3, "password": "pw" } },
            ];
        }

        function test_agentTelegramPrompts(data) {
            var editor = page(agentComponent, "InfoAgents", 3);
            verify(!editor.connectionGroup.visible);
            compare(editor.senderField.label, "Phone:");
            compare(findChild(editor, "reportTitle").text, "Send success");
            verify(!findChild(editor, "reportDetails").visible);
            editor.requestGroup.step = data.request;
            verify(editor.requestGroup.visible);
            for (var key in data.fill)
                findChild(editor, key).value = data.fill[key];
            mouseClick(findChild(editor, "enter"));
            compare(written(data.function_), data.map);
            verify(!editor.requestGroup.visible);
        }

        function test_agentStoredRequestShowsNamePrompt() {
            var editor = page(agentComponent, "InfoAgents", 3);
            compare(editor.requestGroup.step, 2);
            verify(findChild(editor, "firstName").visible);
            verify(!findChild(editor, "code").visible);
        }

        function test_agentPicture() {
            var editor = page(agentComponent, "InfoAgents", 1);
            waitForRendering(editor);
            var image = grabImage(editor);
            image.save(testOutputDir + "/info-agent-page.png");
            verify(image.width > 0);
        }

        function test_senderSendsMessage_data() {
            return [
                { tag: "email", type: 1, subject: true, map: { "agent": 1, "recipient": "boss@example.org", "text": "Hello", "subject": "Test" } },
                { tag: "sms", type: 2, subject: false, map: { "agent": 1, "recipient": "boss@example.org", "text": "Hello" } },
            ];
        }

        function test_senderSendsMessage(data) {
            closer.closed = 0;
            var sender = createTemporaryObject(senderComponent, root,
                { agentId: 1, agentServer: 1, agentParams: { "type": data.type, "name": "Mail" }, hostDialog: closer });
            compare(findChild(sender, "agent").text, "Info agent: Mail");
            compare(sender.subjectField.visible, data.subject);
            sender.contactField.value = "boss@example.org";
            sender.subjectField.value = "Test";
            sender.messageField.value = "Hello";
            compare(findChild(sender, "length").text, "Message length is 5 symbols...");
            tryVerify(function() { return sender.object && sender.object.id() === 1; }, 5000);
            sender.send();
            compare(written("sendMessage(params)"), data.map);
            compare(closer.closed, 1);
        }

        // Sending rules

        // Whether a list holds agents, all of this type (other tests turn agents into Telegram ones).
        function onlyOfType(list, type) {
            if (list.rowCount() === 0)
                return false;
            for (var i = 0; i < list.rowCount(); ++i)
                if (list.link(i, "type") !== type)
                    return false;
            return true;
        }

        function test_ruleTypeZeroListsTelegramAgents() {
            var editor = page(ruleComponent, "InfoSendingRules", 1);
            compare(editor.typeSwitch.value, 3);
            compare(editor.agentBox.value, 3);
            compare(editor.agentBox.view, "Bot");
            compare(editor.alarmBox.view, "Skud device event");
            tryVerify(function() { return onlyOfType(editor.agentsModel.object(), 3); }, 5000);
        }

        function test_ruleSmsToEmailClearsAgent() {
            var editor = page(ruleComponent, "InfoSendingRules", 2);
            compare(editor.typeSwitch.value, 2);
            compare(editor.agentBox.value, 2);
            editor.typeSwitch.value = 1;
            editor.typeSwitch.changed();
            compare(editor.agentBox.value, 0);
            var list = editor.agentsModel.object();
            tryVerify(function() { return onlyOfType(list, 1); }, 5000);
            editor.save();
            var map = written("updateData(section, params)");
            compare(map[":type"], 1);
            compare(map[":agent"], 0);
            compare(map[":alarm"], 7);
        }

        function test_ruleWithoutTextIsNotSaved() {
            var editor = page(ruleComponent, "InfoSendingRules", 0);
            findChild(editor, "name").setValue("New rule");
            var before = peer.messageCount();
            verify(!editor.save());
            compare(peer.messageCount(), before + 1);
            compare(peer.lastMessage(), { "title": "Rule`s save error", "text": "Not all required fields are filled in" });
            roundTrip();
            compare(peer.calls("insertData(section, params)"), 0);
        }

        // Scripts

        function test_scriptTimeouts() {
            var fresh = page(scriptComponent, "Scripts", 0);
            compare(fresh.timeoutField.value, 1000, "a new script proposes 1000");
            compare(fresh.alarmBox.view, "Empty");
            var storedScript = page(scriptComponent, "Scripts", 1);
            compare(storedScript.timeoutField.value, 0, "a stored 0 stays 0");
            compare(storedScript.alarmBox.view, "Controller event");
            storedScript.save();
            var map = written("updateData(section, params)");
            compare(map[":id"], 1);
            compare(map[":script"], "open(1);");
            compare(map[":alarm"], 3);
        }

        function test_scriptWithoutTextIsNotSaved() {
            var editor = page(scriptComponent, "Scripts", 0);
            findChild(editor, "name").setValue("Empty script");
            verify(!editor.save());
            compare(peer.lastMessage().title, "Script`s save error");
        }

        // Tasks

        function test_taskStoredWeekAndAge() {
            var editor = page(taskComponent, "Tasks", 1);
            compare(editor.periodSwitch.value, 1, "period 3 reads as Week");
            compare(editor.taskBox.view, "Clear events");
            compare(findChild(editor, "age").value, 100);
            verify(!findChild(editor, "interval").visible);
        }

        function test_taskKindDefaults_data() {
            return [
                { tag: "clear events", kind: 3, params: { "age": 365 } },
                { tag: "clear logs", kind: 2, params: { "age": 7 } },
                { tag: "archive persons", kind: 4, params: { "age": 365 } },
                { tag: "calendar", kind: 6, params: {} },
                { tag: "working time", kind: 11, params: { "period": 11 } },
            ];
        }

        function test_taskKindDefaults(data) {
            var editor = page(taskComponent, "Tasks", 0);
            compare(findChild(editor, "mask").value, "1000000");
            editor.taskBox.__selected(data.kind, "", "");
            compare(editor.taskParams, data.params);
        }

        function test_taskRetrySaves() {
            var editor = page(taskComponent, "Tasks", 0);
            findChild(editor, "name").setValue("Nightly");
            editor.taskBox.__selected(2, "Clear logs", "");
            editor.retrySwitch.value = 2;
            editor.retrySwitch.changed();
            verify(findChild(editor, "interval").visible);
            verify(editor.save());
            var map = written("insertData(section, params)");
            compare(map[":retry"], 1);
            compare(map[":interval"], 60);
            compare(map[":end"], "23:59");
            compare(map[":start"], "00:00");
            compare(map[":mask"], "1000000");
            compare(map[":task"], 2);
            compare(JSON.parse(map[":params"]), { "age": 7 });
        }

        function test_taskUnknownKindAndBrokenParams() {
            var editor = page(taskComponent, "Tasks", 2);
            verify(findChild(editor, "empty").visible, "kind 42 shows Empty");
            compare(editor.taskParams, {});
            compare(editor.periodSwitch.value, 2);
            verify(findChild(editor, "interval").visible);
            compare(findChild(editor, "interval").value, 30);
        }

        function test_taskWithoutKindIsNotSaved() {
            var editor = page(taskComponent, "Tasks", 0);
            findChild(editor, "name").setValue("Nothing");
            verify(!editor.save());
            compare(peer.lastMessage().title, "Task`s save error");
        }

        function test_taskSendReportByTelegram() {
            var editor = page(taskComponent, "Tasks", 3);
            compare(editor.taskBox.view, "Send report");
            tryVerify(function() { return onlyOfType(editor.agentsModel.object(), 3); }, 5000, "Telegram agents only");
            tryVerify(function() { return editor.reportReady; }, 5000, "the report's settings");
            verify(findChild(editor, "reportSettings").visible);
            compare(editor.filterRepeater.count, 3);
            var kinds = {};
            for (var i = 0; i < editor.filterRepeater.count; ++i)
                kinds[editor.filterRepeater.itemAt(i).key] = editor.filterRepeater.itemAt(i);
            var late = kinds["late"].editor;
            compare(late.objectName, "filterBool");
            compare(late.value, 2, "{\"0\": {\"value\": 1}} shows True");
            compare(kinds["day"].editor.objectName, "filterDay");
            compare(kinds["posts"].editor.objectName, "filterChoice");
            compare(kinds["posts"].editor.placeholder, "Enter posts...");
            // A day report offers yesterday and today only.
            compare(findChild(editor, "reportPeriod").listModel.count, 2);
            // Another send type empties the recipient and lists e-mail agents.
            editor.sendTypeChosen(1);
            compare(editor.taskParams["recipient"], "");
            tryVerify(function() { return onlyOfType(editor.agentsModel.object(), 1); }, 5000, "e-mail agents");
        }

        // Exchange agents

        function rulesShown(editor, count) {
            tryVerify(function() { return editor.rulesRepeater.count === count; }, 5000, "rule rows");
        }

        function test_exchangeTimeoutAndDiseasesToEvents() {
            var editor = page(exchangeComponent, "ExchangeAgents", 1);
            compare(findChild(editor, "timeout").value, 60, "a stored 0 shows 60 seconds");
            compare(editor.targetBox.value, 5);
            verify(findChild(editor, "district").visible);
            verify(!findChild(editor, "operations").visible);
            editor.directionChosen(1);
            compare(editor.targetBox.value, 4, "Diseases is no export target: Events");
            compare(editor.params()[":district"], 0);
            compare(editor.params()[":mode"], 1);
            verify(!findChild(editor, "district").visible);
            verify(findChild(editor, "operations").visible);
            var targets = [];
            for (var i = 0; i < 6; ++i)
                targets.push(editor.targetBox.listModel.get(i).itemValue);
            compare(targets, [1, 2, 3, 10, 4, 9]);
            findChild(editor, "timeout").setValue(90);
            compare(editor.params()[":timeout"], 90000);
        }

        function test_exchangeStoredOddValuesAndSave() {
            var editor = page(exchangeComponent, "ExchangeAgents", 3);
            compare(editor.targetBox.value, 1, "a target outside 1 to 10 reads as Persons");
            compare(findChild(editor, "timeout").value, 30);
            compare(editor.objectMode, 0, "mode 7 reads as 0");
            verify(findChild(editor, "driver").visible);
            compare(findChild(editor, "status").text, "2026-12-26 09:00:00 OK");
            verify(editor.save());
            var map = written("updateData(section, params)");
            compare(map[":insert_method"], -1, "method 0 reads as -1");
            compare(map[":update_method"], 2);
            compare(map[":timeout"], 30000);
            compare(map[":target"], 1);
            compare(map[":module"], "SQL");
            compare(map[":driver"], 2);
        }

        function test_exchangeRequiredFields() {
            var editor = page(exchangeComponent, "ExchangeAgents", 0);
            verify(!editor.save());
            compare(peer.lastMessage().title, "Agent`s save error");
            verify(!editor.check());
            compare(peer.lastMessage(), { "title": "Agent`s error", "text": "Not all required fields are filled in" });
            verify(!findChild(editor, "fields").visible, "a new agent has no field rules");
        }

        function ruleRow(editor, id) {
            for (var i = 0; i < editor.rulesRepeater.count; ++i)
                if (editor.rulesRepeater.itemAt(i) && editor.rulesRepeater.itemAt(i).ruleId === id)
                    return editor.rulesRepeater.itemAt(i);
            return null;
        }

        function test_exchangeFormatsByField() {
            compare(JExchange.formats(110).map(function(entry) { return entry[1]; }), ["HEX", "Base64", "BLOB"]);
            compare(JExchange.formats(1005)[0][0], 10);
            compare(JExchange.formats(101), [[0, "String"]]);
            compare(JExchange.fields(1, 1).length, 13, "export leaves out the import-only person fields");
            var editor = page(exchangeComponent, "ExchangeAgents", 1);
            rulesShown(editor, 2);
            var photo = ruleRow(editor, 1);
            compare(photo.field, 110);
            var format = findChild(photo, "format");
            compare(format.listModel.count, 3);
            compare(format.view, "Base64");
            // Another field writes at once with its first format.
            findChild(photo, "field").__selected(112, "Card No", "");
            var map = written("updateData(section, params)");
            compare(map, { ":determinant": "photo", ":value": 112, ":format": 40, ":id": 1, ":part": 0 });
            peer.clearCalls();
            // The write re-reads the list: the rows are made again.
            rulesShown(editor, 2);
            tryVerify(function() { return ruleRow(editor, 1) && ruleRow(editor, 1).field === 112; }, 5000);
            // The write's pushed change and the list's new read both rebuild
            // the rows: the first round trip comes back after the push, the
            // second after the read the push or the write's answer started.
            roundTrip();
            roundTrip();
            var card = findChild(ruleRow(editor, 1), "determinant");
            var typed = Date.now();
            card.value = "card";
            card.changed();
            var sent = written("updateData(section, params)");
            // Its timer may end up to 5 % early.
            verify(Date.now() - typed >= 1900, "the name waits 2000 ms after the last key: "
                   + (Date.now() - typed) + " ms");
            compare(sent[":determinant"], "card");
        }

        function test_exchangeTargetChangeAsks() {
            var editor = page(exchangeComponent, "ExchangeAgents", 1);
            rulesShown(editor, 2);
            editor.targetBox.__selected(2, "Posts", "");
            verify(editor.confirmation.visible);
            mouseClick(findChild(editor, "cancel"));
            compare(editor.targetBox.value, 5, "Cancel keeps the target");
            compare(editor.objectTarget, 5);
            roundTrip();
            compare(peer.calls("deleteData(section, params)"), 0, "Cancel keeps the rules");
            editor.targetBox.__selected(2, "Posts", "");
            mouseClick(findChild(editor, "ok"));
            compare(editor.objectTarget, 2);
            compare(written("deleteData(section, params)"), { ":id": null, ":agent": 1 });
            compare(peer.lastSection("deleteData(section, params)"), "ExchangeRules");
            rulesShown(editor, 0);
        }

        function test_exchangeCheckAndExport() {
            var editor = page(exchangeComponent, "ExchangeAgents", 2);
            verify(editor.odata);
            verify(!findChild(editor, "driver").visible);
            verify(findChild(editor, "method").visible);
            findChild(editor, "source").value = "https://example.org/odata";
            verify(editor.check());
            compare(findChild(editor, "checkText").text, "Data exchange parameters are being checked...");
            compare(written("checkExchangeQuery(params)"),
                    { "module": "OData", "source": "https://example.org/odata", "query": "select 1",
                      "insert_query": "ins", "update_query": "upd", "delete_query": "del", "direction": 1,
                      "target": 4, "driver": 0, "pool": "main", "mode": 1 });
            tryCompare(findChild(editor, "checkText"), "text", "Query checked: 3 rows", 5000);
            editor.directionChosen(0);
            verify(!findChild(editor, "checkPanel").visible, "a direction change hides the result");
            editor.directionChosen(1);
            verify(findChild(editor, "export").visible);
            mouseClick(findChild(editor, "export"));
            compare(written("exchangeExport(params)"), { "agent": 2 });
        }

        // Tree rows

        function rowsOf(model) {
            var found = [];
            function walk(parentIndex) {
                var count = parentIndex ? model.rowCount(parentIndex) : model.rowCount();
                for (var i = 0; i < count; ++i) {
                    var index = parentIndex ? model.index(i, 0, parentIndex) : model.index(i, 0);
                    found.push(index);
                    walk(index);
                }
            }
            walk(null);
            return found;
        }

        function rowOf(section, component, name) {
            var model = provider.sectionModel(section, 1);
            tryVerify(function() { return model.object() && model.object().rowCount() > 0; }, 5000, section);
            var indexes = rowsOf(model);
            for (var i = 0; i < indexes.length; ++i)
                if (model.itemName(indexes[i]) === name)
                    return createTemporaryObject(component, root, { treeModel: model, modelIndex: indexes[i] });
            fail("no row " + name + " in " + section);
        }

        function test_rowIcons_data() {
            return [
                { tag: "mail default", section: "InfoAgents", component: agentRowComponent, name: "Mail",
                  icon: "Email.svg", colour: "#339966", description: "Office mail" },
                { tag: "sms off", section: "InfoAgents", component: agentRowComponent, name: "Sms",
                  icon: "Sms.svg", colour: "#999999", description: "<...>" },
                { tag: "telegram on", section: "InfoAgents", component: agentRowComponent, name: "Bot",
                  icon: "Telegram.svg", colour: "#6bc57f", description: "<...>" },
                { tag: "agent group", section: "InfoAgents", component: agentTypeRowComponent, name: "SMTP",
                  icon: "Servers.svg", colour: "#999999" },
                { tag: "rule on", section: "InfoSendingRules", component: ruleRowComponent, name: "Door alarm",
                  icon: "InfoSendingRules.svg", colour: "#6bc57f", description: "<...>" },
                { tag: "rule off", section: "InfoSendingRules", component: ruleRowComponent, name: "Late",
                  icon: "InfoSendingRules.svg", colour: "#999999" },
                { tag: "task on", section: "Tasks", component: taskRowComponent, name: "Cleanup",
                  icon: "Tasks.svg", colour: "#6bc57f" },
                { tag: "task off", section: "Tasks", component: taskRowComponent, name: "Odd",
                  icon: "Tasks.svg", colour: "#999999" },
                { tag: "script on", section: "Scripts", component: scriptRowComponent, name: "Gate",
                  icon: "Script.svg", colour: "#6bc57f" },
                { tag: "profile", section: "Profiles", component: profileRowComponent, name: "Administrators",
                  icon: "Profiles.svg", colour: "#77848c" },
                { tag: "user", section: "Users", component: userRowComponent, name: "admin",
                  icon: "Users.svg", colour: "#77848c", description: "Administrator" },
                { tag: "exchange on", section: "ExchangeAgents", component: exchangeRowComponent, name: "Import",
                  icon: "ExchangeAgents.svg", colour: "#6bc57f", description: "<...>" },
            ];
        }

        function test_rowIcons(data) {
            var row = rowOf(data.section, data.component, data.name);
            var icon = findChild(row, "stateIcon");
            verify(String(icon.source).endsWith(data.icon), String(icon.source));
            compare(String(icon.color).toLowerCase(), data.colour.toLowerCase());
            if (data.description !== undefined)
                compare(findChild(row, "description").text, data.description);
            if (data.component !== agentTypeRowComponent) {
                compare(row.section(), data.section);
                verify(row.id() > 0);
                row.setWaiting(true);
                verify(!icon.visible);
            } else {
                compare(row.section(), "InfoAgentsTypes");
                compare(row.id(), 0);
                verify(row.setWaiting === undefined);
            }
        }

        function test_informerRules() {
            compare(JInformer.moduleNumber("Telegram"), 3);
            compare(JInformer.moduleNumber("X"), 0);
            compare(JInformer.moduleType("X"), 1);
            compare(JInformer.securityNumber("tls"), 4);
            compare(JInformer.securityText(9), "auto");
            compare(JInformer.messageType(0), 3);
            compare(JInformer.parseReport("[1]"), null);
            compare(JInformer.parseParams(""), {});
        }
    }
}
