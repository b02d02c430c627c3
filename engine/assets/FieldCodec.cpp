/*
 * Turns the JSON of a field into checked data at load time, and that data into live references and
 * events when an instance is built. The compile functions write their result through out; on bad
 * input they report to the LoadContext and return false. References and event targets share
 * locate, which yields either a node index of the definition or a path in the live scene.
 * CompiledRef::resolve and codec::applyEvent later turn these into objects through the
 * ApplyContext. Vectors and colour lists go through floats, which checks each element with
 * codec::number.
 */
#include "engine/assets/FieldCodec.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"

namespace engine {

// A null reference gives null silently and a node index is a plain look-up among the objects just
// built. Only a scene path costs a search, and only its failure is logged here.
GameObject* CompiledRef::resolve(ApplyContext& ctx) const {
    if (isNull) return nullptr;
    if (node >= 0) return ctx.node(node);
    GameObject* o = ctx.runtime.find(scenePath);
    if (!o) Log::line("reference to a missing scene object " + scenePath);
    return o;
}

namespace codec {

// out is written before the finite check, so a caller may use it only when the result is true.
bool number(const nlohmann::json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.error("expected a number");
        return false;
    }
    out = j.get<double>();
    if (!std::isfinite(out)) {
        ctx.error("expected a finite number");
        return false;
    }
    return true;
}

namespace {
// Puts the question to each type's prototype, so no instance of the tree has to exist yet. The
// node index must be valid, as it is not checked here.
bool nodeAccepts(const TemplateDef& def, int node, const std::function<bool(const Component*)>& accepts) {
    for (const auto& c : def.nodes[static_cast<size_t>(node)].components)
        if (c.type && accepts(c.type->prototype())) return true;
    return false;
}

// Splits "@Body/Head" into a node of the definition or a path of the live scene.
bool locate(const std::string& text, CompiledRef& out, LoadContext& ctx) {
    if (text.empty() || text[0] != '@') {
        ctx.error("expected a reference \"@Path\"");
        return false;
    }
    std::string rest = text.substr(1);
    out.isNull = false;
    bool absolute = !rest.empty() && rest[0] == '/';
    // A leading slash means the live scene when a template is compiled, so
    // "@/UICanvas/LevelManager" is kept as "/UICanvas/LevelManager" and not checked now. In a
    // scene file the tree being compiled is itself the scene, so the slash is dropped below and
    // the path must match a node already.
    if (absolute && !ctx.sceneFile) {
        out.scenePath = rest;  // found in the live scene when an instance is built
        return true;
    }
    if (!ctx.def) {
        ctx.error("a reference by path needs an object tree");
        return false;
    }
    if (absolute) rest = rest.substr(1);
    int n = ctx.def->findNode(0, rest);
    if (n < 0) {
        ctx.error("dangling reference \"" + text + "\"");
        return false;
    }
    out.node = n;
    return true;
}
}  // namespace

bool compileRef(const nlohmann::json& j, CompiledRef& out, LoadContext& ctx,
                const std::function<bool(const Component*)>& accepts, const char* what) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) {
        ctx.error(std::string("expected a reference to an ") + what);
        return false;
    }
    std::string text = j.get<std::string>();
    if (!locate(text, out, ctx)) return false;
    // Only a node of the definition can have its type checked at load; a scene path passes here
    // whatever it leads to.
    if (out.node >= 0 && accepts && !nodeAccepts(*ctx.def, out.node, accepts)) {
        ctx.error("\"" + text + "\" has no component of the expected type");
        return false;
    }
    return true;
}

bool compileTemplate(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) {
        ctx.error("expected a template reference \"template:Name\"");
        return false;
    }
    std::string name = j.get<std::string>();
    static const std::string prefix = "template:";
    // The prefix is optional: "template:Coin" and "Coin" both load "Coin". A bare "template:"
    // leaves an empty name, which counts as no template, just like null.
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
    if (name.empty()) {
        out = {};
        return true;
    }
    if (!ctx.library()) {
        ctx.error("no template library to resolve \"" + name + "\"");
        return false;
    }
    std::string error;
    auto def = ctx.library()->load(name, &error);
    // The exception covers only a file that is absent: a template that exists but fails to load
    // still ends in the error below. A name without a slash is looked for under templates/, one
    // with a slash is taken as the path itself.
    if (!def && ctx.sceneFile && Resources::isSafePath(name) &&
        !Resources::exists(name.find('/') == std::string::npos ? "templates/" + name : name, {".json"})) {
        // A scene may name a dialog that is not shipped yet: the scene still opens, and
        // whatever would show it finds the field empty and does nothing.
        Log::line(ctx.file() + ": " + ctx.jsonPath() + ": template \"" + name + "\" is missing; the field stays empty");
        out = {};
        // The name is kept though there is no definition, so the field still tells which template
        // was meant.
        out.name = name;
        return true;
    }
    if (!def) {
        ctx.error("unknown template \"" + name + "\"" + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    out.name = name;
    out.def = std::move(def);
    return true;
}

// Fills calls and targets in step: entry i of one belongs to entry i of the other, and both are
// pushed only once an item has passed its checks. A bad item doesn't stop the loop, so one load
// reports the errors of all items.
bool compileEvent(const nlohmann::json& j, std::vector<EventCall>& calls, std::vector<CompiledRef>& targets,
                  LoadContext& ctx) {
    if (j.is_null()) return true;
    // A single entry is wrapped in a list, so both forms take the same path.
    const nlohmann::json items = j.is_array() ? j : nlohmann::json::array({j});
    bool ok = true;
    for (size_t i = 0; i < items.size(); ++i) {
        JsonPathScope scope(ctx, i);
        const auto& item = items[i];
        std::string text;
        nlohmann::json arg;
        if (item.is_string()) {
            text = item.get<std::string>();
        } else if (item.is_object() && item.contains("call") && item["call"].is_string()) {
            text = item["call"].get<std::string>();
            if (item.contains("arg")) arg = item["arg"];
            for (auto it = item.begin(); it != item.end(); ++it)
                if (it.key() != "call" && it.key() != "arg") {
                    JsonPathScope s2(ctx, it.key());
                    ctx.error("unknown field");
                    ok = false;
                }
        } else {
            ctx.error("expected \"@Path:Type.Operation\" or {\"call\": ..., \"arg\": ...}");
            ok = false;
            continue;
        }
        size_t colon = text.find(':');
        // The dot is searched only after the colon, so dots in object names don't split the text.
        // In "@Door:Anim.Play" the colon is at 5 and the dot at 10, which gives "@Door", the four
        // characters "Anim", and "Play".
        size_t dot = colon == std::string::npos ? std::string::npos : text.find('.', colon);
        if (colon == std::string::npos || dot == std::string::npos) {
            ctx.error("expected \"@Path:Type.Operation\", got \"" + text + "\"");
            ok = false;
            continue;
        }
        std::string path = text.substr(0, colon);
        std::string typeName = text.substr(colon + 1, dot - colon - 1);
        std::string opName = text.substr(dot + 1);
        const ComponentType* type = ctx.registry().find(typeName);
        if (!type) {
            ctx.error("unknown component type \"" + typeName + "\"");
            ok = false;
            continue;
        }
        const Operation* op = type->operation(opName);
        if (!op) {
            ctx.error("unknown operation \"" + typeName + "." + opName + "\"");
            ok = false;
            continue;
        }
        bool argOk = true;
        // A missing argument is null and passes for every kind. Int refuses 2.0, because the JSON
        // library stores it as a float, while Float takes both 2 and 2.0.
        switch (op->arg) {
            case Operation::Arg::None: argOk = arg.is_null(); break;
            case Operation::Arg::Int: argOk = arg.is_null() || arg.is_number_integer(); break;
            case Operation::Arg::Float: argOk = arg.is_null() || arg.is_number(); break;
            case Operation::Arg::Bool: argOk = arg.is_null() || arg.is_boolean(); break;
            case Operation::Arg::String: argOk = arg.is_null() || arg.is_string(); break;
        }
        if (!argOk) {
            ctx.error("wrong argument type for \"" + typeName + "." + opName + "\"");
            ok = false;
            continue;
        }
        CompiledRef target;
        if (!locate(path, target, ctx)) {
            ok = false;
            continue;
        }
        if (target.node >= 0) {
            bool found = false;
            // Another type offering an operation of the same name is accepted too, matching the
            // fallback in EventList::invoke.
            for (const auto& c : ctx.def->nodes[static_cast<size_t>(target.node)].components)
                if (c.type && (c.type == type || c.type->operation(opName))) found = true;
            if (!found) {
                ctx.error("\"" + path + "\" has no " + typeName);
                ok = false;
                continue;
            }
        }
        EventCall call;
        call.typeName = typeName;
        // Points into the type's operations list, so that list must not change, nor the type be
        // registered again, while compiled calls are in use.
        call.operation = op;
        call.argument = arg;
        calls.push_back(std::move(call));
        targets.push_back(std::move(target));
    }
    return ok;
}

// Replaces the wired calls and leaves the code listeners alone. Both input lists must have the
// same length.
void applyEvent(const std::vector<EventCall>& calls, const std::vector<CompiledRef>& targets, EventList& out,
                ApplyContext& ctx) {
    out.calls().clear();
    for (size_t i = 0; i < calls.size(); ++i) {
        // The compiled call is copied because it serves every instance, while the target handle
        // differs for each.
        EventCall call = calls[i];
        const CompiledRef& t = targets[i];
        if (t.node >= 0) {
            GameObject* o = ctx.node(t.node);
            call.target = o ? o->handle() : ObjectHandle{};
        } else {
            call.scenePath = t.scenePath;
        }
        out.calls().push_back(std::move(call));
    }
}

}  // namespace codec

namespace {
// Writes only as many elements as the list holds, so the caller's initial values stay as defaults
// for the rest. out needs room for maxCount floats.
bool floats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.error("expected a list of " + std::to_string(minCount) +
                  (maxCount != minCount ? " to " + std::to_string(maxCount) : "") + " numbers");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        JsonPathScope scope(ctx, i);
        double d;
        if (!codec::number(j[i], d, ctx)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}
}  // namespace

bool FieldCodec<Vec2>::compile(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
    float v[2] = {0, 0};
    if (j.is_object()) {
        // A coordinate left out counts as 0: {"x": 3} becomes (3, 0).
        nlohmann::json arr = {j.value("x", 0.0), j.value("y", 0.0)};
        if (!floats(arr, v, 2, 2, ctx)) return false;
    } else if (!floats(j, v, 2, 2, ctx)) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vec3>::compile(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
    float v[3] = {0, 0, 0};
    // Two numbers are enough; z then keeps its 0, so [1, 2] gives (1, 2, 0).
    if (!floats(j, v, 2, 3, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Color>::compile(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        // The digits are checked before std::stoi runs, since it throws on text it can't convert.
        // "#FF8000" gives the bytes 255, 128, 0 and, having no fourth pair, alpha 255.
        if ((s.size() == 6 || s.size() == 8) && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            auto byte = [&](size_t i) { return static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)); };
            out = Color::fromBytes(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
            return true;
        }
        ctx.error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    float v[4] = {1, 1, 1, 1};
    // With three numbers alpha keeps its initial 1, which is opaque.
    if (!floats(j, v, 3, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine
