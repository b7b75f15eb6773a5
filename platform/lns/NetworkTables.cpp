/*
 * Maps a Network held in memory to the tables of an SQLite database and back, either whole or
 * limited to the rows that a Rows value names. The order of each vector is stored as a position or
 * index column and rebuilt by sorted queries, while handles tie devices, templates and subsystems
 * together. Reading checks the numbering and the references as it goes, and a fault ends in an
 * LnsError that names the file. Writes can be noted in a change log, from which a reader learns
 * which rows to fetch again, or that it has to fetch everything. The write functions open no
 * transaction of their own, so the caller has to group the rows, the next handle and the log
 * entry.
 */
#include "NetworkTables.h"

#include <algorithm>
#include <map>
#include <set>

namespace lnsdb {

namespace {

// Table rows have no order of their own, so position, block and idx carry the place of an item in
// its vector. No foreign keys are declared, which is why the readers check references between
// tables themselves. AUTOINCREMENT on changes.seq keeps the numbers of deleted entries from being
// given out again, and makes SQLite maintain the sqlite_sequence row that LastChange reads.
const char* const kSchema = R"(
CREATE TABLE meta(key TEXT PRIMARY KEY, value) WITHOUT ROWID;
CREATE TABLE subsystems(handle INTEGER PRIMARY KEY, parent INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL);
CREATE TABLE subsystem_devices(subsystem INTEGER NOT NULL, position INTEGER NOT NULL, device INTEGER NOT NULL,
                               PRIMARY KEY(subsystem, position)) WITHOUT ROWID;
CREATE TABLE templates(handle INTEGER PRIMARY KEY, position INTEGER NOT NULL, name TEXT NOT NULL, program_id TEXT NOT NULL,
                       device_name TEXT NOT NULL);
CREATE TABLE value_formats(template INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL, kind TEXT NOT NULL,
                           resolution REAL NOT NULL, PRIMARY KEY(template, position)) WITHOUT ROWID;
CREATE TABLE functional_blocks(template INTEGER NOT NULL, block INTEGER NOT NULL, name TEXT NOT NULL,
                               PRIMARY KEY(template, block)) WITHOUT ROWID;
CREATE TABLE config_properties(template INTEGER NOT NULL, block INTEGER NOT NULL, idx INTEGER NOT NULL, type TEXT NOT NULL,
                               factory BLOB NOT NULL, format TEXT NOT NULL, PRIMARY KEY(template, block, idx)) WITHOUT ROWID;
CREATE TABLE network_variables(template INTEGER NOT NULL, idx INTEGER NOT NULL, name TEXT NOT NULL, output INTEGER NOT NULL,
                               type TEXT NOT NULL, PRIMARY KEY(template, idx)) WITHOUT ROWID;
CREATE TABLE component_apps(handle INTEGER PRIMARY KEY, template INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL,
                            prog_id TEXT NOT NULL, description TEXT NOT NULL, object_type INTEGER NOT NULL,
                            is_default INTEGER NOT NULL, command INTEGER NOT NULL);
CREATE INDEX component_apps_of_template ON component_apps(template, position);
CREATE TABLE devices(handle INTEGER PRIMARY KEY, position INTEGER NOT NULL, name TEXT NOT NULL, template INTEGER NOT NULL);
CREATE TABLE property_values(device INTEGER NOT NULL, block INTEGER NOT NULL, idx INTEGER NOT NULL, value BLOB NOT NULL,
                             PRIMARY KEY(device, block, idx)) WITHOUT ROWID;
CREATE TABLE extensions(device INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL, kind INTEGER NOT NULL,
                        text TEXT, number REAL, PRIMARY KEY(device, position)) WITHOUT ROWID;
CREATE TABLE links(bound INTEGER NOT NULL, position INTEGER NOT NULL, out_device INTEGER NOT NULL, out_index INTEGER NOT NULL,
                   in_device INTEGER NOT NULL, in_index INTEGER NOT NULL, PRIMARY KEY(bound, position)) WITHOUT ROWID;
CREATE TABLE changes(seq INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL, handle INTEGER NOT NULL,
                     block INTEGER NOT NULL, idx INTEGER NOT NULL);
)";

const long long kKeptChanges = 4096;   // the change log keeps this many entries

// Reading: a fault in what is read names the file.
[[noreturn]] void Unreadable(SqliteDatabase& db, const std::string& what)
{
    // Control does not come back from here, so a check can call this and the code after it may
    // rely on the checked condition. ReadNextHandle also depends on this, as its catch block
    // returns no value.
    throw LnsError(LNS_E_DATABASE, "The network database " + db.Path() + " cannot be read: " + what);
}

// Fills the formats, blocks with their properties, and variables of one template. The program id
// and device name of the interface are left to ReadTemplate. Blocks, properties and variables are
// addressed by their place in the vector, so their stored numbers must run 0, 1, 2 without a gap.
void ReadInterface(SqliteDatabase& db, long tpl, devfile::DeviceInterface& iface)
{
    iface.formats.clear();
    iface.blocks.clear();
    iface.variables.clear();
    SqliteStatement formats(db, "SELECT name, kind, resolution FROM value_formats WHERE template = ? ORDER BY position");
    // The template is bound once in the loop's initializer, and each Step then moves to the next
    // row. The other read loops follow the same pattern.
    for (formats.Bind(1, static_cast<long long>(tpl)); formats.Step();)
        iface.formats.push_back({formats.Text(0), formats.Text(1), formats.Real(2)});
    SqliteStatement blocks(db, "SELECT block, name FROM functional_blocks WHERE template = ? ORDER BY block");
    for (blocks.Bind(1, static_cast<long long>(tpl)); blocks.Step();) {
        // The number of blocks read so far is the number the next row must have. With stored
        // blocks 0 and 2, the second row finds a size of 1 and is refused; accepting it would move
        // block 2 to place 1 and attach its properties and values wrongly.
        if (blocks.Int(0) != static_cast<long long>(iface.blocks.size()))
            Unreadable(db, "the functional blocks of template " + std::to_string(tpl) + " are not numbered 0, 1, ...");
        iface.blocks.push_back({blocks.Text(1), {}});
    }
    // Properties are read after the blocks because each one is appended to a block that must
    // already be in the vector.
    SqliteStatement properties(db, "SELECT block, idx, type, factory, format FROM config_properties WHERE template = ? ORDER BY block, idx");
    for (properties.Bind(1, static_cast<long long>(tpl)); properties.Step();) {
        long long block = properties.Int(0);
        // The range of the block is tested first, so the vector is indexed only with a valid
        // number. The idx must then equal the count of properties this block has so far, which
        // also works across blocks since the rows are sorted by block and then idx.
        if (block < 0 || block >= static_cast<long long>(iface.blocks.size()) ||
            properties.Int(1) != static_cast<long long>(iface.blocks[static_cast<std::size_t>(block)].properties.size()))
            Unreadable(db, "the configuration properties of template " + std::to_string(tpl) + " are not numbered in order");
        iface.blocks[static_cast<std::size_t>(block)].properties.push_back({properties.Text(2), properties.Blob(3), properties.Text(4)});
    }
    SqliteStatement variables(db, "SELECT idx, name, output, type FROM network_variables WHERE template = ? ORDER BY idx");
    for (variables.Bind(1, static_cast<long long>(tpl)); variables.Step();) {
        if (variables.Int(0) != static_cast<long long>(iface.variables.size()))
            Unreadable(db, "the network variables of template " + std::to_string(tpl) + " are not numbered in order");
        iface.variables.push_back({variables.Text(1), variables.Int(2) != 0, variables.Text(3)});
    }
    // Runs once both formats and properties are loaded. The format "hex" needs no entry in
    // value_formats; another name must be found among the formats of this same template.
    for (const devfile::FunctionalBlockDef& b : iface.blocks)
        for (const devfile::ConfigPropertyDef& cp : b.properties)
            if (cp.format != "hex" && !iface.FindFormat(cp.format))
                Unreadable(db, "the property " + cp.typeName + " of template " + std::to_string(tpl) +
                                   " has no value format \"" + cp.format + "\"");
}

// Expects a row with the columns handle, position, name, program_id, device_name in that order, as
// both ReadTemplates and ReadRows select them. The position is not kept, because the place in the
// vector stands for it.
DeviceTemplate ReadTemplate(SqliteDatabase& db, SqliteStatement& row)
{
    DeviceTemplate tpl;
    tpl.handle = static_cast<long>(row.Int(0));
    tpl.name = row.Text(2);
    tpl.programId = row.Text(3);
    // The program id is stored once per template and copied into the interface here, so the two
    // agree after reading.
    tpl.iface.programId = tpl.programId;
    tpl.iface.deviceName = row.Text(4);
    ReadInterface(db, tpl.handle, tpl.iface);
    SqliteStatement apps(db, "SELECT handle, name, prog_id, description, object_type, is_default, command FROM component_apps "
                             "WHERE template = ? ORDER BY position");
    for (apps.Bind(1, static_cast<long long>(tpl.handle)); apps.Step();)
        tpl.apps.push_back({static_cast<long>(apps.Int(0)), apps.Text(1), apps.Text(2), apps.Text(3),
                            static_cast<short>(apps.Int(4)), static_cast<short>(apps.Int(5)), static_cast<long>(apps.Int(6))});
    return tpl;
}

std::vector<DeviceTemplate> ReadTemplates(SqliteDatabase& db)
{
    std::vector<DeviceTemplate> templates;
    // Each row of this query is turned into a template while the query is still open, with further
    // statements running on the same connection in between.
    SqliteStatement rows(db, "SELECT handle, position, name, program_id, device_name FROM templates ORDER BY position");
    while (rows.Step())
        templates.push_back(ReadTemplate(db, rows));
    return templates;
}

// Removes a template from the six tables that describe it. Devices that use the template and their
// property values stay, so replacing a template keeps them.
void DeleteTemplateRows(SqliteDatabase& db, long tpl)
{
    for (const char* sql : {"DELETE FROM templates WHERE handle = ?", "DELETE FROM value_formats WHERE template = ?",
                            "DELETE FROM functional_blocks WHERE template = ?", "DELETE FROM config_properties WHERE template = ?",
                            "DELETE FROM network_variables WHERE template = ?", "DELETE FROM component_apps WHERE template = ?"})
        SqliteStatement(db, sql).Bind(1, static_cast<long long>(tpl)).Run();
}

// Uses plain inserts, so the old rows of this handle must be gone first or the primary keys
// collide. WriteRows and WriteNetwork delete before they call this. The position is the index of
// the template in network.templates.
void WriteTemplate(SqliteDatabase& db, const DeviceTemplate& tpl, std::size_t position)
{
    const long long h = tpl.handle;
    SqliteStatement(db, "INSERT INTO templates(handle, position, name, program_id, device_name) VALUES(?, ?, ?, ?, ?)")
        .Bind(1, h).Bind(2, static_cast<long long>(position)).Bind(3, tpl.name).Bind(4, tpl.programId).Bind(5, tpl.iface.deviceName).Run();
    SqliteStatement format(db, "INSERT INTO value_formats(template, position, name, kind, resolution) VALUES(?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < tpl.iface.formats.size(); ++i) {
        const devfile::ValueFormat& f = tpl.iface.formats[i];
        format.Bind(1, h).Bind(2, static_cast<long long>(i)).Bind(3, f.name).Bind(4, f.kind).Bind(5, f.resolution).Run();
    }
    // The block and property statements are prepared once and bound anew for each row. The loop
    // counters become the block and idx columns, which gives the unbroken numbering from 0 that
    // ReadInterface demands.
    SqliteStatement block(db, "INSERT INTO functional_blocks(template, block, name) VALUES(?, ?, ?)");
    SqliteStatement property(db, "INSERT INTO config_properties(template, block, idx, type, factory, format) VALUES(?, ?, ?, ?, ?, ?)");
    for (std::size_t b = 0; b < tpl.iface.blocks.size(); ++b) {
        block.Bind(1, h).Bind(2, static_cast<long long>(b)).Bind(3, tpl.iface.blocks[b].name).Run();
        for (std::size_t i = 0; i < tpl.iface.blocks[b].properties.size(); ++i) {
            const devfile::ConfigPropertyDef& cp = tpl.iface.blocks[b].properties[i];
            property.Bind(1, h).Bind(2, static_cast<long long>(b)).Bind(3, static_cast<long long>(i)).Bind(4, cp.typeName)
                .BindBlob(5, cp.factory).Bind(6, cp.format).Run();
        }
    }
    SqliteStatement variable(db, "INSERT INTO network_variables(template, idx, name, output, type) VALUES(?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < tpl.iface.variables.size(); ++i) {
        const devfile::NetworkVariableDef& nv = tpl.iface.variables[i];
        variable.Bind(1, h).Bind(2, static_cast<long long>(i)).Bind(3, nv.name).Bind(4, nv.output ? 1LL : 0LL).Bind(5, nv.type).Run();
    }
    SqliteStatement app(db, "INSERT INTO component_apps(handle, template, position, name, prog_id, description, object_type, "
                            "is_default, command) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < tpl.apps.size(); ++i) {
        const ComponentApp& a = tpl.apps[i];
        app.Bind(1, static_cast<long long>(a.handle)).Bind(2, h).Bind(3, static_cast<long long>(i)).Bind(4, a.name).Bind(5, a.progId)
            .Bind(6, a.description).Bind(7, static_cast<long long>(a.objectType)).Bind(8, static_cast<long long>(a.isDefault))
            .Bind(9, static_cast<long long>(a.command)).Run();
    }
}

// An extension record from the columns name, kind, text, number from the given one on.
std::pair<std::string, ExtensionValue> ExtensionAt(const SqliteStatement& row, int column)
{
    ExtensionValue value;
    // A stored kind outside 0 to 3 is moved to the nearer end before the cast, so that the enum
    // gets a value in that range: 7 becomes 3 and -1 becomes 0.
    value.kind = static_cast<ExtensionValue::Kind>(std::clamp<long long>(row.Int(column + 1), 0, 3));
    value.text = row.Text(column + 2);
    value.number = row.Real(column + 3);
    return {row.Text(column), value};
}

// Replaces the whole list of one device: the old records are deleted and the current ones numbered
// from 0. A removed record therefore leaves no row behind, and a device without extensions ends
// with none.
void WriteExtensions(SqliteDatabase& db, const AppDevice& device)
{
    SqliteStatement(db, "DELETE FROM extensions WHERE device = ?").Bind(1, static_cast<long long>(device.handle)).Run();
    SqliteStatement insert(db, "INSERT INTO extensions(device, position, name, kind, text, number) VALUES(?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < device.extensions.size(); ++i) {
        const ExtensionValue& v = device.extensions[i].second;
        insert.Bind(1, static_cast<long long>(device.handle)).Bind(2, static_cast<long long>(i)).Bind(3, device.extensions[i].first)
            .Bind(4, static_cast<long long>(v.kind)).Bind(5, v.text).Bind(6, v.number).Run();
    }
}

// Both link lists share one table: bound is 1 for network.connections and 0 for network.targets.
// The position counts separately within each, as the primary key is the pair of both.
std::vector<NvLink> ReadLinks(SqliteDatabase& db, bool bound)
{
    std::vector<NvLink> links;
    SqliteStatement rows(db, "SELECT out_device, out_index, in_device, in_index FROM links WHERE bound = ? ORDER BY position");
    for (rows.Bind(1, bound ? 1LL : 0LL); rows.Step();)
        links.push_back({{static_cast<long>(rows.Int(0)), static_cast<int>(rows.Int(1))},
                         {static_cast<long>(rows.Int(2)), static_cast<int>(rows.Int(3))}});
    return links;
}

// Empties the table and writes both lists again, so a change to one link rewrites the rows of
// connections and targets alike.
void WriteLinks(SqliteDatabase& db, const Network& network)
{
    SqliteStatement(db, "DELETE FROM links").Run();
    SqliteStatement insert(db, "INSERT INTO links(bound, position, out_device, out_index, in_device, in_index) VALUES(?, ?, ?, ?, ?, ?)");
    for (bool bound : {true, false}) {
        const std::vector<NvLink>& links = bound ? network.connections : network.targets;
        for (std::size_t i = 0; i < links.size(); ++i)
            insert.Bind(1, bound ? 1LL : 0LL).Bind(2, static_cast<long long>(i)).Bind(3, static_cast<long long>(links[i].output.device))
                .Bind(4, static_cast<long long>(links[i].output.index)).Bind(5, static_cast<long long>(links[i].input.device))
                .Bind(6, static_cast<long long>(links[i].input.index)).Run();
    }
}

// A missing key is a fault of the database and not an empty value, so a caller can tell an empty
// stored text from an absent one.
std::string MetaText(SqliteDatabase& db, const char* key)
{
    SqliteStatement row(db, "SELECT value FROM meta WHERE key = ?");
    if (!row.Bind(1, std::string(key)).Step())
        Unreadable(db, std::string("it has no \"") + key + "\"");
    return row.Text(0);
}

// INSERT OR REPLACE covers both a new key and a changed value, so the caller need not know whether
// the key is there.
void SetMeta(SqliteDatabase& db, const char* key, const std::string& value)
{
    SqliteStatement(db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)").Bind(1, std::string(key)).Bind(2, value).Run();
}

// Puts the length before the text so that the borders between appended pieces stay visible. "ab"
// and "c" give 2:ab1:c while "a" and "bc" give 1:a2:bc, where plain joining would give abc for
// both.
void Append(std::string& image, const std::string& text)
{
    image += std::to_string(text.size());
    image += ':';
    image += text;
}

} // namespace

void CheckSchema(SqliteDatabase& db)
{
    SqliteStatement version(db, "PRAGMA user_version");
    // SQLite reports a user_version of 0 for a database that never had one set, hence the separate
    // message for 0. The version has to match exactly, so newer schemas are refused as well as
    // older ones.
    long long schema = version.Step() ? version.Int(0) : 0;
    if (schema != kDatabaseSchema)
        Unreadable(db, schema == 0 ? "it is not a network database" : "its schema version " + std::to_string(schema) +
                                                                         " is not " + std::to_string(kDatabaseSchema));
}

// Meant for a database without these tables, since a plain CREATE TABLE fails when the table
// exists. The schema version is set after the tables, and is what CheckSchema later looks for.
void CreateTables(SqliteDatabase& db)
{
    db.Execute(kSchema);
    db.Execute(("PRAGMA user_version = " + std::to_string(kDatabaseSchema)).c_str());
}

// Builds the network in the order of its dependencies: subsystems, templates, devices, then the
// values and extensions that belong to devices. It runs many separate queries, which see one and
// the same state of the database only inside a transaction of the caller.
Network ReadNetwork(SqliteDatabase& db)
{
    Network network;
    network.name = MetaText(db, "network");
    network.systemName = MetaText(db, "system");
    network.importDirectory = MetaText(db, "importDirectory");
    network.nextHandle = ReadNextHandle(db);

    // The subsystem rows come in no set order, so a child may be read before its parent. The links
    // are gathered here first and joined when all subsystems are known.
    std::map<long, std::vector<std::pair<long long, long>>> children;   // parent -> (position, handle)
    SqliteStatement subsystems(db, "SELECT handle, parent, position, name FROM subsystems");
    while (subsystems.Step()) {
        Subsystem s;
        s.handle = static_cast<long>(subsystems.Int(0));
        s.parent = static_cast<long>(subsystems.Int(1));
        s.name = subsystems.Text(3);
        children[s.parent].emplace_back(subsystems.Int(2), s.handle);
        network.subsystems[s.handle] = s;
    }
    for (auto& [parent, list] : children) {
        // Sorts by position, and by handle where positions are equal. Top subsystems 5 at position
        // 1 and 6 at position 0 thus give topSubsystems 6, 5.
        std::sort(list.begin(), list.end());
        // A parent of 0 marks a top subsystem. Another parent has to exist before the lookup
        // below, because operator[] on the map would otherwise silently add an empty subsystem.
        if (parent && !network.subsystems.count(parent))
            Unreadable(db, "a subsystem lies under a subsystem " + std::to_string(parent) + " that does not exist");
        std::vector<long>& into = parent ? network.subsystems[parent].children : network.topSubsystems;
        for (const auto& entry : list)
            into.push_back(entry.second);
    }
    // The sorted rows are appended in turn, so the device order within a subsystem follows
    // position; gaps between positions do no harm here.
    SqliteStatement members(db, "SELECT subsystem, device FROM subsystem_devices ORDER BY subsystem, position");
    while (members.Step()) {
        auto it = network.subsystems.find(static_cast<long>(members.Int(0)));
        if (it == network.subsystems.end())
            Unreadable(db, "a device lies in a subsystem " + std::to_string(members.Int(0)) + " that does not exist");
        it->second.devices.push_back(static_cast<long>(members.Int(1)));
    }

    // Templates have to come before the devices, whose value lists are sized by the blocks of
    // their template.
    network.templates = ReadTemplates(db);
    // Maps a device handle to its index in network.devices. An index stays valid while the vector
    // grows, where a pointer would not, and Reindex has not run yet at this point.
    std::map<long, std::size_t> deviceAt;
    std::set<long> templateless;     // devices of a template that is not there: Fault names it
    SqliteStatement devices(db, "SELECT handle, name, template FROM devices ORDER BY position");
    while (devices.Step()) {
        AppDevice device;
        device.handle = static_cast<long>(devices.Int(0));
        device.name = devices.Text(1);
        device.templateHandle = static_cast<long>(devices.Int(2));
        const auto tpl = std::find_if(network.templates.begin(), network.templates.end(),
                                      [&](const DeviceTemplate& t) { return t.handle == device.templateHandle; });
        if (tpl != network.templates.end())
            device.values.resize(tpl->iface.blocks.size());
        else
            templateless.insert(device.handle);
        deviceAt[device.handle] = network.devices.size();
        network.devices.push_back(device);
    }
    SqliteStatement values(db, "SELECT device, block, idx, value FROM property_values ORDER BY device, block, idx");
    while (values.Step()) {
        auto it = deviceAt.find(static_cast<long>(values.Int(0)));
        if (it == deviceAt.end())
            Unreadable(db, "a property value belongs to a device " + std::to_string(values.Int(0)) + " that does not exist");
        AppDevice& device = network.devices[it->second];
        // Without a template the device has no blocks, and the range check below would blame its
        // values. Skipping them lets the reading go on to Fault, which reports the real cause.
        if (templateless.count(device.handle))
            continue;
        long long block = values.Int(1), index = values.Int(2);
        // The message counts blocks from 1, so stored block 2 is reported as functional block 3.
        if (block < 0 || block >= static_cast<long long>(device.values.size()))
            Unreadable(db, "the device \"" + device.name + "\" holds a value of functional block " + std::to_string(block + 1) +
                               ", which its interface does not have");
        // Rows arrive sorted by idx, so the next idx must equal the number of values already in
        // the block. Stored idx 0 and 2 fail at the second row, where the size is 1.
        if (index != static_cast<long long>(device.values[static_cast<std::size_t>(block)].size()))
            Unreadable(db, "the values of the device \"" + device.name + "\" are not numbered in order");
        device.values[static_cast<std::size_t>(block)].push_back(values.Blob(3));
    }
    SqliteStatement extensions(db, "SELECT device, name, kind, text, number FROM extensions ORDER BY device, position");
    while (extensions.Step()) {
        auto it = deviceAt.find(static_cast<long>(extensions.Int(0)));
        if (it == deviceAt.end())
            Unreadable(db, "an extension record belongs to a device that does not exist");
        network.devices[it->second].extensions.push_back(ExtensionAt(extensions, 1));
    }
    network.connections = ReadLinks(db, true);
    network.targets = ReadLinks(db, false);
    // Indexing and the check of the network as a whole wait until all parts are in place. An empty
    // text from Fault means that nothing was found.
    network.Reindex();
    std::string fault = network.Fault();
    if (!fault.empty())
        Unreadable(db, fault);
    return network;
}

// Empties the tables and fills them again from memory. The changes table is left out on purpose of
// the list: its entries and numbering go on, so that other readers can still follow the log.
void WriteNetwork(SqliteDatabase& db, const Network& network)
{
    for (const char* table : {"meta", "subsystems", "subsystem_devices", "templates", "value_formats", "functional_blocks",
                              "config_properties", "network_variables", "component_apps", "devices", "property_values",
                              "extensions", "links"})
        db.Execute(("DELETE FROM " + std::string(table)).c_str());
    SetMeta(db, "network", network.name);
    SetMeta(db, "system", network.systemName);
    SetMeta(db, "importDirectory", network.importDirectory);
    WriteNextHandle(db, network.nextHandle);

    SqliteStatement subsystem(db, "INSERT INTO subsystems(handle, parent, position, name) VALUES(?, ?, ?, ?)");
    SqliteStatement member(db, "INSERT INTO subsystem_devices(subsystem, position, device) VALUES(?, ?, ?)");
    for (const auto& [handle, s] : network.subsystems) {
        // A subsystem does not store its own place, so it is looked up in the list of its parent,
        // or in topSubsystems for parent 0. With topSubsystems 6, 5 the subsystem 5 gets position
        // 1. A parent handle missing from the map makes at() throw.
        const std::vector<long>& siblings = s.parent ? network.subsystems.at(s.parent).children : network.topSubsystems;
        long long position = std::find(siblings.begin(), siblings.end(), handle) - siblings.begin();
        subsystem.Bind(1, static_cast<long long>(handle)).Bind(2, static_cast<long long>(s.parent)).Bind(3, position).Bind(4, s.name).Run();
        for (std::size_t i = 0; i < s.devices.size(); ++i)
            member.Bind(1, static_cast<long long>(handle)).Bind(2, static_cast<long long>(i)).Bind(3, static_cast<long long>(s.devices[i])).Run();
    }
    for (std::size_t i = 0; i < network.templates.size(); ++i)
        WriteTemplate(db, network.templates[i], i);
    SqliteStatement device(db, "INSERT INTO devices(handle, position, name, template) VALUES(?, ?, ?, ?)");
    SqliteStatement value(db, "INSERT INTO property_values(device, block, idx, value) VALUES(?, ?, ?, ?)");
    for (std::size_t d = 0; d < network.devices.size(); ++d) {
        const AppDevice& a = network.devices[d];
        device.Bind(1, static_cast<long long>(a.handle)).Bind(2, static_cast<long long>(d)).Bind(3, a.name)
            .Bind(4, static_cast<long long>(a.templateHandle)).Run();
        // The numbers of block and value are the vector indexes, which ReadNetwork later requires
        // to run on without gaps.
        for (std::size_t b = 0; b < a.values.size(); ++b)
            for (std::size_t i = 0; i < a.values[b].size(); ++i)
                value.Bind(1, static_cast<long long>(a.handle)).Bind(2, static_cast<long long>(b)).Bind(3, static_cast<long long>(i))
                    .BindBlob(4, a.values[b][i]).Run();
        // The extensions table was emptied above, so a device without records needs no statement
        // at all.
        if (!a.extensions.empty())
            WriteExtensions(db, a);
    }
    WriteLinks(db, network);
}

// Describes the present content of the named rows as a string, taken from memory alone without a
// query. Images made before and after a change can be compared to see whether those rows differ.
std::string Image(Network& network, const Rows& rows)
{
    std::string image;
    switch (rows.kind) {
    case Rows::Kind::Value: {
        AppDevice* device = network.FindDevice(rows.handle);
        // A negative block or index becomes a very large number in the cast and fails the
        // comparison. An unknown device or value gives an empty image and no error.
        if (device && static_cast<std::size_t>(rows.block) < device->values.size() &&
            static_cast<std::size_t>(rows.index) < device->values[static_cast<std::size_t>(rows.block)].size()) {
            const Bytes& raw = device->values[static_cast<std::size_t>(rows.block)][static_cast<std::size_t>(rows.index)];
            image.assign(raw.begin(), raw.end());
        }
        return image;
    }
    case Rows::Kind::Extensions:
        if (AppDevice* device = network.FindDevice(rows.handle))
            for (const auto& [name, value] : device->extensions) {
                Append(image, name);
                Append(image, std::to_string(static_cast<int>(value.kind)) + "," + value.text + "," + std::to_string(value.number));
            }
        return image;
    // One loop serves both kinds: Template skips the other handles, while Templates takes them all
    // in order, so that adding, removing or reordering templates shows in the image too.
    case Rows::Kind::Template:
    case Rows::Kind::Templates:
        for (const DeviceTemplate& t : network.templates) {
            if (rows.kind == Rows::Kind::Template && t.handle != rows.handle)
                continue;
            Append(image, std::to_string(t.handle) + "," + t.name + "," + t.programId + "," + t.iface.deviceName);
            for (const devfile::ValueFormat& f : t.iface.formats)
                Append(image, f.name + "," + f.kind + "," + std::to_string(f.resolution));
            for (const devfile::FunctionalBlockDef& b : t.iface.blocks) {
                Append(image, b.name);
                for (const devfile::ConfigPropertyDef& cp : b.properties)
                    Append(image, cp.typeName + "," + devfile::ToHex(cp.factory) + "," + cp.format);
            }
            for (const devfile::NetworkVariableDef& nv : t.iface.variables)
                Append(image, nv.name + "," + (nv.output ? "out," : "in,") + nv.type);
            for (const ComponentApp& a : t.apps)
                Append(image, std::to_string(a.handle) + "," + a.name + "," + a.progId + "," + a.description + "," +
                                  std::to_string(a.objectType) + "," + std::to_string(a.isDefault) + "," + std::to_string(a.command));
        }
        return image;
    case Rows::Kind::Links:
        for (const std::vector<NvLink>* links : {&network.connections, &network.targets}) {
            for (const NvLink& l : *links)
                Append(image, std::to_string(l.output.device) + "," + std::to_string(l.output.index) + "," +
                                  std::to_string(l.input.device) + "," + std::to_string(l.input.index));
            // Closes each list, so that a link moved between connections and targets changes the
            // image. The link 1,0,2,0 alone in connections gives 7:1,0,2,0;; and alone in targets
            // ;7:1,0,2,0; instead.
            image += ';';
        }
        return image;
    // For a change of the whole network the image is always empty, so equal images say nothing
    // about whether such a change altered anything.
    default:
        return image;
    }
}

// Stores the present content of the named rows. The next handle is written only by the default
// case, through WriteNetwork; for the other kinds WriteNextHandle has to be called separately. The
// change is not logged here either, which is the task of LogChange.
void WriteRows(SqliteDatabase& db, Network& network, const Rows& rows)
{
    switch (rows.kind) {
    case Rows::Kind::Value: {
        const AppDevice& device = network.GetDevice(rows.handle);
        // Alters a row that is already there and adds none, as the number of values follows from
        // the interface. at() throws for a block or index the device does not have.
        SqliteStatement(db, "UPDATE property_values SET value = ? WHERE device = ? AND block = ? AND idx = ?")
            .BindBlob(1, device.values.at(static_cast<std::size_t>(rows.block)).at(static_cast<std::size_t>(rows.index)))
            .Bind(2, static_cast<long long>(rows.handle)).Bind(3, static_cast<long long>(rows.block))
            .Bind(4, static_cast<long long>(rows.index)).Run();
        break;
    }
    case Rows::Kind::Extensions:
        WriteExtensions(db, network.GetDevice(rows.handle));
        break;
    // Deletes the rows and inserts them again at the present index. When the template is no longer
    // in the network, the loop finds nothing and the deletion is what remains. Positions of other
    // templates are not renewed; the Templates kind does that.
    case Rows::Kind::Template: {
        DeleteTemplateRows(db, rows.handle);
        for (std::size_t i = 0; i < network.templates.size(); ++i)
            if (network.templates[i].handle == rows.handle)
                WriteTemplate(db, network.templates[i], i);
        break;
    }
    case Rows::Kind::Templates:
        for (const char* table : {"templates", "value_formats", "functional_blocks", "config_properties", "network_variables",
                                  "component_apps"})
            db.Execute(("DELETE FROM " + std::string(table)).c_str());
        for (std::size_t i = 0; i < network.templates.size(); ++i)
            WriteTemplate(db, network.templates[i], i);
        break;
    case Rows::Kind::Links:
        WriteLinks(db, network);
        break;
    // The kind All, like a kind without a case of its own, rewrites the whole network.
    default:
        WriteNetwork(db, network);
        break;
    }
}

// Brings the named rows of the network in memory up to the state of the database. Values,
// extensions and links return directly, while a template change goes on to Reindex and Fault at
// the end, since devices refer to templates by handle. Only the default case also refreshes the
// next handle.
void ReadRows(SqliteDatabase& db, Network& network, const Rows& rows)
{
    switch (rows.kind) {
    case Rows::Kind::Value: {
        AppDevice* device = network.FindDevice(rows.handle);
        // A device the network does not hold has nothing to update, so the entry is passed over
        // without an error.
        if (!device)
            return;
        SqliteStatement row(db, "SELECT value FROM property_values WHERE device = ? AND block = ? AND idx = ?");
        row.Bind(1, static_cast<long long>(rows.handle)).Bind(2, static_cast<long long>(rows.block)).Bind(3, static_cast<long long>(rows.index));
        std::size_t block = static_cast<std::size_t>(rows.block), index = static_cast<std::size_t>(rows.index);
        const devfile::DeviceInterface& iface = network.InterfaceOf(*device);
        // The block is tested before it is used to reach the properties, and a negative number has
        // become too large in the cast and fails as well. A missing row is treated as the same
        // fault.
        if (!row.Step() || block >= iface.blocks.size() || index >= iface.blocks[block].properties.size())
            Unreadable(db, "a value of the device \"" + device->name + "\" is missing");
        Bytes raw = row.Blob(0);
        const devfile::ConfigPropertyDef& def = iface.blocks[block].properties[index];
        // The factory value sets the size: where it has 2 bytes, a stored value of 3 bytes is
        // refused and the old one in memory stays.
        if (raw.size() != def.factory.size())
            Unreadable(db, "the value of " + def.typeName + " of the device \"" + device->name + "\" has " +
                               std::to_string(raw.size()) + " bytes where its interface has " + std::to_string(def.factory.size()));
        device->values[block][index] = raw;
        return;
    }
    case Rows::Kind::Extensions: {
        AppDevice* device = network.FindDevice(rows.handle);
        if (!device)
            return;
        SqliteStatement extensions(db, "SELECT name, kind, text, number FROM extensions WHERE device = ? ORDER BY position");
        device->extensions.clear();
        for (extensions.Bind(1, static_cast<long long>(rows.handle)); extensions.Step();)
            device->extensions.push_back(ExtensionAt(extensions, 0));
        return;
    }
    case Rows::Kind::Template: {
        SqliteStatement row(db, "SELECT handle, position, name, program_id, device_name FROM templates WHERE handle = ?");
        row.Bind(1, static_cast<long long>(rows.handle));
        auto it = std::find_if(network.templates.begin(), network.templates.end(),
                               [&](const DeviceTemplate& t) { return t.handle == rows.handle; });
        // Replaces the template in place only if both the database and the network have it. If it
        // was added or removed, the whole list is read again, which also puts a new template at
        // its stored position.
        if (row.Step() && it != network.templates.end())
            *it = ReadTemplate(db, row);
        else
            network.templates = ReadTemplates(db);
        break;
    }
    case Rows::Kind::Templates:
        network.templates = ReadTemplates(db);
        break;
    case Rows::Kind::Links:
        network.connections = ReadLinks(db, true);
        network.targets = ReadLinks(db, false);
        return;
    default:
        network = ReadNetwork(db);
        return;
    }
    // Reached by the two template kinds only. The templates may have been replaced or moved, so
    // the index is rebuilt before the network as a whole is checked.
    network.Reindex();
    std::string fault = network.Fault();
    if (!fault.empty())
        Unreadable(db, fault);
}

void WriteNextHandle(SqliteDatabase& db, long nextHandle)
{
    SetMeta(db, "nextHandle", std::to_string(nextHandle));
}

long ReadNextHandle(SqliteDatabase& db)
{
    std::string text = MetaText(db, "nextHandle");
    try {
        return std::stol(text);
    } catch (const std::exception&) {
        Unreadable(db, "its next handle \"" + text + "\" is not a number");
    }
}

// Adds an entry that names the rows but not their content, so a reader fetches the present state
// itself. It belongs in the same transaction as the write it describes, or readers could see one
// without the other.
void LogChange(SqliteDatabase& db, const Rows& rows)
{
    SqliteStatement(db, "INSERT INTO changes(kind, handle, block, idx) VALUES(?, ?, ?, ?)")
        .Bind(1, static_cast<long long>(rows.kind)).Bind(2, static_cast<long long>(rows.handle))
        .Bind(3, static_cast<long long>(rows.block)).Bind(4, static_cast<long long>(rows.index)).Run();
    long long seq = db.LastRowId();
    // Trimming only at each 1024th entry spares the other calls a DELETE. At 8192 the entries up
    // to 4096 go and 4097 to 8192 stay; at 1024 the limit is negative and nothing is removed.
    // Between two trims the log can grow to 5119 entries.
    if (seq % 1024 == 0)
        SqliteStatement(db, "DELETE FROM changes WHERE seq <= ?").Bind(1, seq - kKeptChanges).Run();
}

long long LastChange(SqliteDatabase& db)
{
    // SQLite keeps the highest number given out in sqlite_sequence, even after the entries
    // themselves are deleted. Before the first entry there is no row for the table, which counts
    // as 0.
    SqliteStatement row(db, "SELECT seq FROM sqlite_sequence WHERE name = 'changes'");
    return row.Step() ? row.Int(0) : 0;
}

// Collects the entries after the given one, oldest first, with last set to the newest of them. A
// result of false means that the list does not cover everything since then, so the caller cannot
// rely on it and has to read the whole network. With after 10 and entries 11 and 12 it returns
// true and last is 12.
bool ChangesSince(SqliteDatabase& db, long long after, std::vector<Rows>& changes, long long& last)
{
    changes.clear();
    last = after;
    SqliteStatement rows(db, "SELECT seq, kind, handle, block, idx FROM changes WHERE seq > ? ORDER BY seq");
    bool first = true, reaches = true;
    for (rows.Bind(1, after); rows.Step(); first = false) {
        // Trimming removes the oldest entries, so a gap can only lie before the first row found.
        // With after 10 and a log that now begins at 4097, the first row is not 11 and the list is
        // incomplete.
        if (first && rows.Int(0) != after + 1)
            reaches = false;
        last = rows.Int(0);
        Rows r;
        long long kind = rows.Int(1);
        // A kind outside 1 to All, such as 0, is taken as All, so an entry that is not understood
        // leads to reading too much and not too little.
        r.kind = kind >= 1 && kind <= static_cast<long long>(Rows::Kind::All) ? static_cast<Rows::Kind>(kind) : Rows::Kind::All;
        r.handle = static_cast<long>(rows.Int(2));
        r.block = static_cast<int>(rows.Int(3));
        r.index = static_cast<int>(rows.Int(4));
        changes.push_back(r);
    }
    long long newest = LastChange(db);
    // Numbers only rise within one log, so a newest entry below the one already seen shows that
    // the numbering began again, as with after 50 and newest 3.
    if (newest < after)
        reaches = false;
    // With after 10, no rows found and newest 15, the entries 11 to 15 are gone; last becomes 15,
    // so that the next call starts from there.
    if (newest > last) {   // entries were removed in between, or the log was started afresh
        reaches = false;
        last = newest;
    }
    return reaches;
}

} // namespace lnsdb
