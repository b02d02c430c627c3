/*
 * Moves field values from JSON to live instances in two steps: compile checks the JSON at load and
 * keeps a Compiled value, and apply writes that value into one instance. The field's C++ type
 * alone selects the FieldCodec specialisation. Plain values are their own Compiled form and are
 * simply copied, while references and events keep a form that is worked out against the
 * ApplyContext of the instance being built. Lists and records recurse into the codecs of their
 * parts, records by way of RecordBuilder.
 */
#pragma once
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ApplyContext.h"
#include "engine/assets/AssetName.h"
#include "engine/assets/EventList.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// Declared only, because the header that defines it is included further down, after the codecs. Up
// to that point the code may name RecordBuilder<R> or take a reference to it, but not create one.
template <typename R>
class RecordBuilder;

// A reference by path, checked at load: a node of the same definition, or an object of
// the live scene found when the instance is built.
struct CompiledRef {
    bool isNull = true;
    int node = -1;          // node of the definition
    std::string scenePath;  // "/UICanvas/LevelManager" outside the definition

    // The result can be null, and the codecs that call this turn null into an empty handle or Ref.
    GameObject* resolve(ApplyContext& ctx) const;
};

namespace codec {
// "@Body/Head" relative to the root, "@" the root, "@/A/B" the scene at large (a path in
// a scene file). Also checks that the target carries a component accepted by `accepts`
// (null: any object). Returns false after reporting an error.
bool compileRef(const nlohmann::json& j, CompiledRef& out, LoadContext& ctx,
                const std::function<bool(const Component*)>& accepts, const char* what);
bool compileTemplate(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx);
// The calls and targets filled here belong together: the EventList codec keeps both and hands them
// back as a pair to applyEvent.
bool compileEvent(const nlohmann::json& j, std::vector<EventCall>& calls, std::vector<CompiledRef>& targets,
                  LoadContext& ctx);
void applyEvent(const std::vector<EventCall>& calls, const std::vector<CompiledRef>& targets, EventList& out,
                ApplyContext& ctx);
// Callers return false at once when this does, without reporting an error of their own and without
// reading out.
bool number(const nlohmann::json& j, double& out, LoadContext& ctx);
}  // namespace codec

// Satisfied by a type with a static describe that accepts a RecordBuilder of that same type; this
// is what selects the record codec.
template <typename R>
concept Record = requires(RecordBuilder<R>& b) { R::describe(b); };

// The E& argument lets argument-dependent lookup find an enumFromName declared in the enum's own
// namespace. An enum without one can still be loaded, but from integers only.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(std::string_view s, E& e) {
    { enumFromName(s, e) } -> std::same_as<bool>;
};

// How a field type is read from JSON (compile, at load) and set on an instance (apply).
// Compiled is what the definition keeps between the two.
template <typename M, typename Enable = void>
struct FieldCodec;

// Base for codecs whose compiled form is the field type itself. The derived codec adds kind and
// compile and inherits apply.
template <typename M>
struct PlainCodec {
    using Compiled = M;
    static void apply(const Compiled& c, M& out, ApplyContext&) { out = c; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static constexpr const char* kind = "bool";
    static bool compile(const nlohmann::json& j, bool& out, LoadContext& ctx) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        // Integers work as flags too: 0 is false and 2 is true. A literal such as 1.0 is a
        // floating-point number to the JSON library and ends in the error.
        if (j.is_number_integer()) { out = j.get<long long>() != 0; return true; }
        ctx.error("expected a boolean");
        return false;
    }
};

// The trait counts bool as integral, so it is excluded here and left to its own codec.
template <typename I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> : PlainCodec<I> {
    static constexpr const char* kind = "int";
    static bool compile(const nlohmann::json& j, I& out, LoadContext& ctx) {
        double d;
        if (!codec::number(j, d, ctx)) return false;
        // The value arrives as a double, so wholeness and range are tested before the cast, which
        // would be undefined for a value outside the range of I. With uint8_t, 255 passes, while
        // 256, -1 and 1.5 are refused.
        if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<I>::lowest()) ||
            d > static_cast<double>(std::numeric_limits<I>::max())) {
            ctx.error("expected a whole number in range");
            return false;
        }
        out = static_cast<I>(d);
        return true;
    }
};

template <typename F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> : PlainCodec<F> {
    static constexpr const char* kind = "float";
    static bool compile(const nlohmann::json& j, F& out, LoadContext& ctx) {
        double d;
        if (!codec::number(j, d, ctx)) return false;
        out = static_cast<F>(d);
        return true;
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static constexpr const char* kind = "enum";
    static bool compile(const nlohmann::json& j, E& out, LoadContext& ctx) {
        // Numbers are tried first, so the numeric form works for enums with and without names.
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<long long>());
            return true;
        }
        // Without if constexpr, an enum lacking enumFromName would not compile. A string that
        // matches no name falls through to the error below.
        if constexpr (NamedEnum<E>) {
            if (j.is_string() && enumFromName(j.get<std::string>(), out)) return true;
        }
        ctx.error("expected an enumeration value");
        return false;
    }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static constexpr const char* kind = "string";
    static bool compile(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (j.is_string()) { out = j.get<std::string>(); return true; }
        // Null is a valid way to write an empty string. Since apply assigns the result, it also
        // replaces a non-empty default set by the component's constructor.
        if (j.is_null()) { out.clear(); return true; }
        ctx.error("expected a string");
        return false;
    }
};

template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static constexpr const char* kind = "vec2";
    static bool compile(const nlohmann::json& j, Vec2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static constexpr const char* kind = "vec3";
    static bool compile(const nlohmann::json& j, Vec3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static constexpr const char* kind = "color";
    static bool compile(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

// One codec serves every Tag. Only the JSON type is checked here, not whether an asset of that
// name exists.
template <typename Tag>
struct FieldCodec<AssetName<Tag>> : PlainCodec<AssetName<Tag>> {
    static constexpr const char* kind = "asset";
    static bool compile(const nlohmann::json& j, AssetName<Tag>& out, LoadContext& ctx) {
        if (j.is_null()) { out.name.clear(); return true; }
        if (!j.is_string()) { ctx.error("expected an asset name"); return false; }
        out.name = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<TemplateRef> : PlainCodec<TemplateRef> {
    static constexpr const char* kind = "template";
    static bool compile(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx) {
        return codec::compileTemplate(j, out, ctx);
    }
};

// Keeps the path rather than a handle, because each copy of a template has its own objects and the
// target is known only when apply runs.
template <>
struct FieldCodec<ObjectHandle> {
    static constexpr const char* kind = "object";
    using Compiled = CompiledRef;
    static bool compile(const nlohmann::json& j, CompiledRef& out, LoadContext& ctx) {
        // A null filter means that any object will do as the target.
        return codec::compileRef(j, out, ctx, nullptr, "object");
    }
    static void apply(const CompiledRef& c, ObjectHandle& out, ApplyContext& ctx) {
        GameObject* o = c.resolve(ctx);
        out = o ? o->handle() : ObjectHandle{};
    }
};

// The field names an object by path but stores a component of it, so compile checks the
// component's type and apply looks the component up.
template <typename T>
struct FieldCodec<Ref<T>> {
    static constexpr const char* kind = "component";
    using Compiled = CompiledRef;
    // dynamic_cast also accepts classes derived from T, so a field of a base type can point at a
    // component of a derived one.
    static bool compile(const nlohmann::json& j, CompiledRef& out, LoadContext& ctx) {
        return codec::compileRef(
            j, out, ctx, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, "component");
    }
    // The target's components must already be attached when this runs, or getComponent has nothing
    // to find. If the object or the component is missing, the Ref is reset to null.
    static void apply(const CompiledRef& c, Ref<T>& out, ApplyContext& ctx) {
        GameObject* o = c.resolve(ctx);
        out.reset(o ? o->getComponent<T>() : nullptr);
    }
};

template <>
struct FieldCodec<EventList> {
    static constexpr const char* kind = "event";
    struct Compiled {
        std::vector<EventCall> calls;
        std::vector<CompiledRef> targets;
    };
    static bool compile(const nlohmann::json& j, Compiled& out, LoadContext& ctx) {
        return codec::compileEvent(j, out.calls, out.targets, ctx);
    }
    static void apply(const Compiled& c, EventList& out, ApplyContext& ctx) {
        codec::applyEvent(c.calls, c.targets, out, ctx);
    }
};

template <typename M>
struct FieldCodec<std::vector<M>> {
    static constexpr const char* kind = "list";
    using Compiled = std::vector<typename FieldCodec<M>::Compiled>;
    // A bad element does not end the loop, so one load can report the faults of several elements.
    // If elements 1 and 3 of four fail, out holds elements 0 and 2 and the result is false.
    static bool compile(const nlohmann::json& j, Compiled& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected a list");
            return false;
        }
        bool ok = true;
        out.clear();
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Lives for one pass of the loop, so each element is compiled under its own index.
            JsonPathScope scope(ctx, i);
            // Built anew for each element, so nothing half-filled by a failed compile reaches the
            // next one.
            typename FieldCodec<M>::Compiled item{};
            if (FieldCodec<M>::compile(j[i], item, ctx)) out.push_back(std::move(item));
            else ok = false;
        }
        return ok;
    }
    static void apply(const Compiled& c, std::vector<M>& out, ApplyContext& ctx) {
        // Clearing before the resize makes every element a fresh M. With resize alone, elements
        // already present from a default list would keep their old contents wherever apply does
        // not overwrite them.
        out.clear();
        out.resize(c.size());
        for (size_t i = 0; i < c.size(); ++i) FieldCodec<M>::apply(c[i], out[i], ctx);
    }
};

// Plain records (a catalogue entry, a price step) describe their fields like components.
template <typename R>
struct FieldCodec<R, std::enable_if_t<Record<R>>> {
    // The compiled form is a list of setters, each writing into the record it is given.
    static constexpr const char* kind = "record";
    using Compiled = std::vector<std::function<void(R&, ApplyContext&)>>;
    static bool compile(const nlohmann::json& j, Compiled& out, LoadContext& ctx);
    static void apply(const Compiled& c, R& out, ApplyContext& ctx) {
        // Starts again from the defaults, so anything the setters leave alone has the value R{}
        // gives it, whatever out held before.
        out = R{};
        for (auto& f : c) f(out, ctx);
    }
};

}  // namespace engine

#include "engine/assets/RecordBuilder.h"

namespace engine {
// Defined down here because it creates a RecordBuilder, which needs the complete class.
template <typename R>
bool FieldCodec<R, std::enable_if_t<Record<R>>>::compile(const nlohmann::json& j, Compiled& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected an object");
        return false;
    }
    // The builder is new for each call: describe first tells it the fields of R, then compile uses
    // them to turn j into the setters stored in out.
    RecordBuilder<R> builder;
    R::describe(builder);
    return builder.compile(j, out, ctx);
}
}  // namespace engine
