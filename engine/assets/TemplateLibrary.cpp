/*
 * Reads templates and scenes into flat TemplateDef node lists, caching templates and remembering
 * names that failed. parse works in two passes: parseNode appends nodes and components, recursing
 * into children and copying whole templates in through spliceTemplate, and notes each component's
 * JSON as pending; compileComponent then decodes the fields once the nodes have their indexes.
 * Nodes are held by index because the list grows during the first pass. Errors gather in one
 * LoadContext per file, and a single error discards the definition.
 */
#include "engine/assets/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/ApplyContext.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const std::set<std::string> kNodeKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                         "scale", "components", "children", "template", "set"};

// A single number sets x and y of a scale but z of anything else: 2 gives (2, 2, 1) as a scale, 90
// gives (0, 0, 90) as a rotation. A list of two leaves z at 1 for a scale and 0 otherwise. out is
// written only after the whole value has passed, so a failure leaves its old value.
bool readVec(const nlohmann::json& j, Vec3& out, LoadContext& ctx, bool uniformScale) {
    auto num = [&](const nlohmann::json& v, float& f) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            ctx.error("expected a finite number");
            return false;
        }
        f = static_cast<float>(v.get<double>());
        return true;
    };
    if (j.is_number()) {
        float f;
        if (!num(j, f)) return false;
        out = uniformScale ? Vec3{f, f, 1.f} : Vec3{0.f, 0.f, f};
        return true;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) {
        ctx.error("expected a number or a list of 2 or 3 numbers");
        return false;
    }
    float v[3] = {0.f, 0.f, uniformScale ? 1.f : 0.f};
    for (size_t i = 0; i < j.size(); ++i) {
        JsonPathScope s(ctx, i);
        if (!num(j[i], v[i])) return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

}  // namespace

namespace {
TemplateLibrary*& currentLibrary() {
    static TemplateLibrary* library = nullptr;
    return library;
}
}  // namespace

TemplateLibrary::~TemplateLibrary() {
    // Only the library that is current clears the pointer, so destroying another one leaves it in
    // place and it never dangles.
    if (currentLibrary() == this) currentLibrary() = nullptr;
}

void TemplateLibrary::setCurrent(TemplateLibrary* library) { currentLibrary() = library; }
TemplateLibrary* TemplateLibrary::current() { return currentLibrary(); }

TemplateLibrary::TemplateLibrary(ComponentRegistry& registry) : registry_(registry) {}

TemplateLibrary& TemplateLibrary::global() {
    static TemplateLibrary lib(ComponentRegistry::global());
    return lib;
}

// failed_ has to go too, or a name that failed once would be refused without its file being read
// again. Definitions that callers hold stay alive through their shared pointers.
void TemplateLibrary::clear() {
    cache_.clear();
    failed_.clear();
}

std::shared_ptr<const TemplateDef> TemplateLibrary::load(const std::string& name, std::string* error) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;  // also a definition still being read (a cycle)
    if (failed_.count(name)) {
        if (error) *error = "template " + name + " failed to load";
        return nullptr;
    }
    if (!Resources::isSafePath(name)) {
        Log::line("refused template name \"" + name + "\"");
        if (error) *error = "refused name";
        return nullptr;
    }
    // "Bullet" becomes templates/Bullet, while "Ovenbird/Toast" is taken from the content root as
    // it stands. The cache is keyed by the name as given, not by this path.
    std::string path = name.find('/') == std::string::npos ? "templates/" + name : name;
    std::string readError;
    auto text = Resources::readText(path, {".json"}, &readError);
    if (!text) {
        if (error) *error = readError;
        failed_.insert(name);
        return nullptr;
    }
    std::vector<std::string> errors;
    auto def = parse(name, path + ".json", *text, errors);
    if (!def) {
        for (auto& e : errors) Log::line(e);
        if (error) *error = errors.empty() ? "load failed" : errors.front();
        failed_.insert(name);
        return nullptr;
    }
    return def;
}

// Scenes are neither cached nor remembered as failed: each call reads the file again. A scene name
// may not hold a slash, unlike a template's.
std::shared_ptr<const TemplateDef> TemplateLibrary::loadScene(const std::string& name, std::string* error) {
    if (!Resources::isSafeName(name)) {
        Log::line("refused scene name \"" + name + "\"");
        if (error) *error = "refused name";
        return nullptr;
    }
    std::string readError;
    auto text = Resources::readText("scenes/" + name, {".json"}, &readError);
    if (!text) {
        if (error) *error = readError;
        return nullptr;
    }
    std::vector<std::string> errors;
    auto def = parse(name, "scenes/" + name + ".json", *text, errors, true);
    if (!def) {
        for (auto& e : errors) Log::line(e);
        if (error) *error = errors.empty() ? "load failed" : errors.front();
    }
    return def;
}

std::vector<std::string> TemplateLibrary::listTemplates() const {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::path dir = Resources::contentRoot() + "/templates";
    // The error_code forms do not throw: a missing folder ends the loop at once and gives an empty
    // list.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        auto rel = std::filesystem::relative(it->path(), dir, ec).replace_extension("").generic_string();
        // A name with a folder is read from the content root, so it carries "templates/".
        names.push_back(rel.find('/') == std::string::npos ? rel : "templates/" + rel);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<const TemplateDef> TemplateLibrary::parse(const std::string& name, const std::string& file,
                                                          const std::string& text, std::vector<std::string>& errors,
                                                          bool isScene) {
    LoadContext ctx(file, registry_, this);
    ctx.sceneFile = isScene;
    std::string parseError;
    auto json = JsonReader::parse(text, parseError);
    if (!json) {
        errors.push_back(file + ": /: malformed JSON: " + parseError);
        return nullptr;
    }
    auto def = std::make_shared<TemplateDef>();
    def->name = name;
    def->file = file;
    def->isScene = isScene;
    // Registered before the fields are read so that a template referring back to itself
    // (a bullet that spawns bullets) resolves to this very definition.
    bool cached = !isScene && !cache_.count(name);
    // When the name was cached already, that definition stays: cached is false, so this parse
    // neither replaces it nor erases it on failure.
    if (cached) cache_[name] = def;
    ctx.def = def.get();

    // Holds pointers into *json and indexes into def->nodes: the document stays put until parse
    // returns, while references to nodes would break as the vector grows.
    std::vector<PendingComponent> pending;
    bool ok = true;
    if (isScene) {
        if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
            ctx.error("a scene is an object with a list \"objects\"");
            ok = false;
        } else {
            for (auto it = json->begin(); it != json->end(); ++it)
                if (it.key() != "objects" && it.key() != "name") {
                    JsonPathScope s(ctx, it.key());
                    ctx.error("unknown field");
                    ok = false;
                }
            // Node 0 stands for the scene itself and the listed objects become its children. It
            // takes the name asked for; a "name" in the file is accepted but not used.
            def->nodes.push_back(NodeDef{});
            def->nodes[0].name = name;
            JsonPathScope s(ctx, "objects");
            const auto& objs = (*json)["objects"];
            for (size_t i = 0; i < objs.size(); ++i) {
                JsonPathScope s2(ctx, i);
                // The call comes before && ok so that later objects are still parsed after a bad
                // one and their errors are reported in the same run.
                ok = parseNode(objs[i], *def, 0, ctx, pending) && ok;
            }
        }
    } else {
        ok = parseNode(*json, *def, -1, ctx, pending);
    }
    // Every node exists now: compile the fields, which may refer to any of them.
    if (ok) {
        // Skipped when the first pass failed, so such a file reports only the errors of its
        // structure. Each component gets its saved path back, so a bad field is reported where it
        // was written, under a prefix such as /children/0/components/1.
        for (auto& p : pending) {
            ctx.def = def.get();
            ctx.restorePath(p.jsonPath);
            ComponentDef& comp = def->nodes[static_cast<size_t>(p.node)].components[p.index];
            // Paths in a component's own fields are relative to its node's template root.
            ok = compileComponent(*p.json, comp, ctx, p.isOverride) && ok;
        }
    }
    ctx.restorePath({});
    // failed() is tested as well as ok, so an error that a decoder recorded while still returning
    // a value rejects the file.
    if (!ok || ctx.failed()) {
        for (auto& e : ctx.errors()) errors.push_back(e);
        // A definition left here would be handed out half-filled by the next load.
        if (cached) cache_.erase(name);
        return nullptr;
    }
    // A template whose root has no name takes the full resource name, such as "Ovenbird/Toast".
    if (!def->nodes.empty() && def->nodes[0].name.empty()) def->nodes[0].name = name;
    return def;
}

// Appends j and its subtree depth first, so a node's index is greater than its parent's: a root,
// its first child and that child's child get 0, 1 and 2, and the root's second child 3. parent is
// -1 for a template's root. A false result can leave nodes behind in def; parse then drops the
// whole definition.
bool TemplateLibrary::parseNode(const nlohmann::json& j, TemplateDef& def, int parent, LoadContext& ctx,
                                std::vector<PendingComponent>& pending) {
    if (!j.is_object()) {
        ctx.error("expected an object");
        return false;
    }
    if (j.contains("template")) return spliceTemplate(j, def, parent, ctx, pending);
    bool ok = true;
    // "set" is a known key but belongs only to an instance, and the "template" branch has already
    // returned.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kNodeKeys.count(it.key()) || it.key() == "set") {
            JsonPathScope s(ctx, it.key());
            ctx.error("unknown field");
            ok = false;
        }
    int index = static_cast<int>(def.nodes.size());
    def.nodes.push_back(NodeDef{});
    {
        // n is kept to this block: parsing the children appends to def.nodes, which may move the
        // nodes and leave the reference dangling.
        NodeDef& n = def.nodes.back();
        n.parent = parent;
        auto str = [&](const char* key, std::string& out) {
            if (!j.contains(key)) return;
            JsonPathScope s(ctx, key);
            if (j[key].is_string()) out = j[key].get<std::string>();
            else { ctx.error("expected a string"); ok = false; }
        };
        str("name", n.name);
        str("tag", n.tag);
        if (j.contains("layer")) {
            JsonPathScope s(ctx, "layer");
            if (j["layer"].is_number_integer()) n.layer = j["layer"].get<int>();
            else { ctx.error("expected a whole number"); ok = false; }
        }
        if (j.contains("active")) {
            JsonPathScope s(ctx, "active");
            if (j["active"].is_boolean()) n.active = j["active"].get<bool>();
            else { ctx.error("expected a boolean"); ok = false; }
        }
        if (j.contains("position")) { JsonPathScope s(ctx, "position"); ok = readVec(j["position"], n.position, ctx, false) && ok; }
        if (j.contains("rotation")) { JsonPathScope s(ctx, "rotation"); ok = readVec(j["rotation"], n.rotation, ctx, false) && ok; }
        if (j.contains("scale")) { JsonPathScope s(ctx, "scale"); ok = readVec(j["scale"], n.scale, ctx, true) && ok; }
    }
    if (parent >= 0) def.nodes[static_cast<size_t>(parent)].children.push_back(index);

    if (j.contains("components")) {
        JsonPathScope s(ctx, "components");
        const auto& comps = j["components"];
        if (!comps.is_array()) {
            ctx.error("expected a list");
            ok = false;
        } else {
            for (size_t i = 0; i < comps.size(); ++i) {
                JsonPathScope s2(ctx, i);
                const auto& c = comps[i];
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    ctx.error("a component is an object with a \"type\"");
                    ok = false;
                    continue;
                }
                const ComponentType* type = registry_.find(c["type"].get<std::string>());
                if (!type) {
                    JsonPathScope s3(ctx, "type");
                    ctx.error("unknown component \"" + c["type"].get<std::string>() + "\"");
                    ok = false;
                    continue;
                }
                ComponentDef comp;
                comp.type = type;
                auto& list = def.nodes[static_cast<size_t>(index)].components;
                list.push_back(std::move(comp));
                pending.push_back({index, list.size() - 1, &c, false, ctx.savePath()});
            }
        }
    }
    if (j.contains("children")) {
        JsonPathScope s(ctx, "children");
        const auto& kids = j["children"];
        if (!kids.is_array()) {
            ctx.error("expected a list");
            ok = false;
        } else {
            for (size_t i = 0; i < kids.size(); ++i) {
                JsonPathScope s2(ctx, i);
                ok = parseNode(kids[i], def, index, ctx, pending) && ok;
            }
        }
    }
    return ok;
}

// Copies another template's nodes into def in place of one node; j can then adjust only the root
// of the copy.
bool TemplateLibrary::spliceTemplate(const nlohmann::json& j, TemplateDef& def, int parent, LoadContext& ctx,
                                     std::vector<PendingComponent>& pending) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kNodeKeys.count(it.key()) || it.key() == "children" || it.key() == "components") {
            JsonPathScope s(ctx, it.key());
            ctx.error(it.key() == "children" || it.key() == "components"
                          ? "a template instance takes no children or components here"
                          : "unknown field");
            ok = false;
        }
    JsonPathScope s(ctx, "template");
    if (!j["template"].is_string()) {
        ctx.error("expected a template name");
        return false;
    }
    std::string name = j["template"].get<std::string>();
    // Drops a leading "template:", 9 characters, so "template:Bullet" and "Bullet" load the same
    // definition.
    if (name.rfind("template:", 0) == 0) name = name.substr(9);
    const TemplateDef* self = ctx.def;
    std::string error;
    auto nested = load(name, &error);
    ctx.def = self;
    // nested equals self when a template names itself as a part. It is still being filled then,
    // and the loop below would append to the very list it walks.
    if (!nested || nested.get() == self || nested->nodes.empty()) {
        ctx.error("unknown template \"" + name + "\"" + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    int base = static_cast<int>(def.nodes.size());
    // The copied nodes keep their order, so their indexes shift by base. With base 5, the root
    // goes to 5 and hangs under parent, its child 1 goes to 6, and nodeBase 0 becomes 5. nodeBase
    // is added to, not set, because a part that was itself spliced in already has an offset: 2
    // becomes 7.
    for (const NodeDef& src : nested->nodes) {
        NodeDef n = src;
        n.parent = src.parent < 0 ? parent : src.parent + base;
        for (int& c : n.children) c += base;
        for (ComponentDef& c : n.components) c.nodeBase += base;
        def.nodes.push_back(std::move(n));
    }
    if (parent >= 0) def.nodes[static_cast<size_t>(parent)].children.push_back(base);
    NodeDef& root = def.nodes[static_cast<size_t>(base)];
    // Takes "template" off the path for the rest of the method, so an error in "position" reads
    // /objects/0/position and not /objects/0/template/position.
    ctx.pop();
    if (j.contains("name")) {
        if (j["name"].is_string()) root.name = j["name"].get<std::string>();
        else { JsonPathScope n(ctx, "name"); ctx.error("expected a string"); ok = false; }
    }
    if (j.contains("tag") && j["tag"].is_string()) root.tag = j["tag"].get<std::string>();
    if (j.contains("layer") && j["layer"].is_number_integer()) root.layer = j["layer"].get<int>();
    if (j.contains("active") && j["active"].is_boolean()) root.active = j["active"].get<bool>();
    if (j.contains("position")) { JsonPathScope p(ctx, "position"); ok = readVec(j["position"], root.position, ctx, false) && ok; }
    if (j.contains("rotation")) { JsonPathScope p(ctx, "rotation"); ok = readVec(j["rotation"], root.rotation, ctx, false) && ok; }
    if (j.contains("scale")) { JsonPathScope p(ctx, "scale"); ok = readVec(j["scale"], root.scale, ctx, true) && ok; }
    // "set": {"Type": {"field": value}} overrides fields of the instance root's components.
    if (j.contains("set")) {
        JsonPathScope p(ctx, "set");
        const auto& set = j["set"];
        if (!set.is_object()) {
            ctx.error("expected an object of component types");
            ok = false;
        } else {
            for (auto it = set.begin(); it != set.end(); ++it) {
                JsonPathScope t(ctx, it.key());
                auto& comps = def.nodes[static_cast<size_t>(base)].components;
                // comps.size() means not found. With two components of the same type the first
                // takes the override.
                size_t found = comps.size();
                for (size_t i = 0; i < comps.size(); ++i)
                    if (comps[i].type && comps[i].type->name == it.key()) { found = i; break; }
                if (found == comps.size()) {
                    ctx.error("the template root has no component \"" + it.key() + "\"");
                    ok = false;
                    continue;
                }
                // Waits for the second pass like a component's own fields, with isOverride true.
                // The saved path ends in the component type, after "set".
                pending.push_back({base, found, &it.value(), true, ctx.savePath()});
            }
        }
    }
    ctx.push("template");  // balanced by the scope above
    return ok;
}

// Adds appliers to comp.fields after any already there, which for an override are the ones copied
// with the template. "enabled" makes no applier; it is written to comp at once.
bool TemplateLibrary::compileComponent(const nlohmann::json& j, ComponentDef& comp, LoadContext& ctx,
                                       bool isOverride) {
    if (!j.is_object()) {
        ctx.error("expected an object of fields");
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        JsonPathScope s(ctx, key);
        if (key == "type") continue;
        if (key == "enabled") {
            if (it.value().is_boolean()) comp.enabled = it.value().get<bool>();
            else { ctx.error("expected a boolean"); ok = false; }
            continue;
        }
        const FieldDecl* f = comp.type->field(key);
        if (!f) {
            ctx.error("unknown field of " + comp.type->name);
            ok = false;
            continue;
        }
        FieldApplier a = f->compile(it.value(), ctx);
        // An empty applier means the value did not decode. The wrapper below is needed only when
        // comp.nodeBase is not 0; at 0 the template's nodes and the file's own count from the same
        // start.
        if (!a) {
            ok = false;
        } else if (isOverride && comp.nodeBase != 0) {
            // An override's references were read against the outer file, whose nodes
            // start at 0, while the component's own fields count from its template.
            comp.fields.push_back([a = std::move(a)](Component& c, ApplyContext& actx) {
                // actx is passed by reference, so the old value must go back or the next applier
                // using it would count from node 0.
                int saved = actx.nodeBase;
                actx.nodeBase = 0;
                a(c, actx);
                actx.nodeBase = saved;
            });
        } else {
            comp.fields.push_back(std::move(a));
        }
    }
    return ok;
}

}  // namespace engine
