/*
 * Turns pointers to members and methods into type-erased closures stored on a ComponentType, so
 * JSON can drive a component known only as Component&. A field works in two stages: the stored
 * closure compiles the JSON through FieldCodec, and the applier it returns writes the compiled
 * value into whichever component it is given. An operation has no compile stage and reads its JSON
 * argument at each call. Every builder call appends one entry and returns the builder, so calls
 * chain.
 */
#pragma once
#include <string>
#include <type_traits>
#include <utility>

#include "engine/assets/ComponentType.h"
#include "engine/assets/FieldCodec.h"

namespace engine {

// Declares a component type's editor fields and wirable operations, once:
//
//   static void describe(TypeBuilder<Bullet>& t) {
//       t.field("speed", &Bullet::speed).field("NumberOfLive", &Bullet::NumberOfLive);
//       t.op("Stop", &Bullet::Stop);
//   }
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // A public member set straight from the file.
    template <typename M, typename C>
    TypeBuilder& field(std::string name, M C::*member) {
        // C can be a base of T because &Derived::member has the type of the class that declares
        // the member. The check also makes the static_cast to T& below meaningful for that member.
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
        using Codec = FieldCodec<M>;
        type_.fields.push_back({std::move(name), Codec::kind,
                                [member](const nlohmann::json& j, LoadContext& ctx) -> FieldApplier {
                                    typename Codec::Compiled compiled{};
                                    // An empty applier is the failure result, so a caller has to
                                    // test it before calling it.
                                    if (!Codec::compile(j, compiled, ctx)) return {};
                                    // The applier owns the compiled value and holds no component,
                                    // so one applier can serve many instances. The downcast is
                                    // unchecked: c must really be a T.
                                    return [member, compiled = std::move(compiled)](Component& c, ApplyContext& a) {
                                        Codec::apply(compiled, static_cast<T&>(c).*member, a);
                                    };
                                }});
        return *this;
    }

    // A value passed to a setter (for fields whose change must be acted on).
    template <typename M, typename C>
    TypeBuilder& property(std::string name, void (C::*setter)(M)) {
        using V = std::remove_cvref_t<M>;
        using Codec = FieldCodec<V>;
        type_.fields.push_back({std::move(name), Codec::kind,
                                [setter](const nlohmann::json& j, LoadContext& ctx) -> FieldApplier {
                                    typename Codec::Compiled compiled{};
                                    if (!Codec::compile(j, compiled, ctx)) return {};
                                    return [setter, compiled = std::move(compiled)](Component& c, ApplyContext& a) {
                                        // V is M without const and reference, so a setter taking
                                        // const std::string& still gets a std::string local to
                                        // fill. The setter then runs once, with the finished
                                        // value.
                                        V value{};
                                        Codec::apply(compiled, value, a);
                                        (static_cast<T&>(c).*setter)(std::move(value));
                                    };
                                }});
        return *this;
    }

    template <typename C>
    TypeBuilder& op(std::string name, void (C::*fn)()) {
        type_.operations.push_back(
            {std::move(name), Operation::Arg::None, [fn](Component& c, const nlohmann::json&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <typename C, typename A>
    TypeBuilder& op(std::string name, void (C::*fn)(A)) {
        using V = std::remove_cvref_t<A>;
        Operation::Arg arg;
        // bool has to be tested first, since std::is_integral_v is true for it as well. Enums
        // travel as Int.
        if constexpr (std::is_same_v<V, bool>) arg = Operation::Arg::Bool;
        else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) arg = Operation::Arg::Int;
        else if constexpr (std::is_floating_point_v<V>) arg = Operation::Arg::Float;
        else if constexpr (std::is_same_v<V, std::string>) arg = Operation::Arg::String;
        else static_assert(sizeof(V) == 0, "operations take no argument, or a number, a bool or a string");
        type_.operations.push_back({std::move(name), arg, [fn](Component& c, const nlohmann::json& j) {
                                        // JSON of another type leaves this default in place and
                                        // the method still runs: a string sent to an int operation
                                        // calls it with 0.
                                        V value{};
                                        if constexpr (std::is_same_v<V, bool>) {
                                            if (j.is_boolean()) value = j.get<bool>();
                                        } else if constexpr (std::is_enum_v<V>) {
                                            if (j.is_number()) value = static_cast<V>(j.get<long long>());
                                        } else if constexpr (std::is_arithmetic_v<V>) {
                                            if (j.is_number()) value = j.get<V>();
                                        } else {
                                            if (j.is_string()) value = j.get<std::string>();
                                        }
                                        (static_cast<T&>(c).*fn)(value);
                                    }});
        return *this;
    }

private:
    // The closures capture neither the builder nor this reference, so the builder can be a
    // short-lived temporary.
    ComponentType& type_;
};

}  // namespace engine
