/*
 * Decodes a plain record in two stages. field ties a name to a member and its FieldCodec; compile
 * then turns a JSON object into appliers, which hold decoded values and write them into a record
 * later, without the JSON. A field missing from the JSON gets no applier, so the record keeps what
 * it had.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ApplyContext.h"
#include "engine/assets/LoadContext.h"

namespace engine {

template <typename M, typename Enable>
struct FieldCodec;

// The fields of a plain record, declared once in R::describe(RecordBuilder<R>&).
template <typename R>
class RecordBuilder {
public:
    using Applier = std::function<void(R&, ApplyContext&)>;

    template <typename M, typename C>
    RecordBuilder& field(std::string name, M C::*member) {
        fields_.push_back({std::move(name), [member](const nlohmann::json& j, LoadContext& ctx) -> Applier {
                               typename FieldCodec<M, void>::Compiled compiled{};
                               // An empty Applier stands for a value that did not decode; the
                               // record's compile tests for it and returns false.
                               if (!FieldCodec<M, void>::compile(j, compiled, ctx)) return {};
                               return [member, compiled = std::move(compiled)](R& r, ApplyContext& actx) {
                                   FieldCodec<M, void>::apply(compiled, r.*member, actx);
                               };
                           }});
        return *this;
    }

    // j must be an object, since its elements are looked up by key. The loop goes on after a bad
    // field so that later ones are checked too; out then still holds the good ones, so after a
    // false result it is incomplete.
    bool compile(const nlohmann::json& j, std::vector<Applier>& out, LoadContext& ctx) const {
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const Field* f = find(it.key());
            JsonPathScope scope(ctx, it.key());
            if (!f) {
                ctx.error("unknown field");
                ok = false;
                continue;
            }
            Applier a = f->compile(it.value(), ctx);
            if (a) out.push_back(std::move(a));
            else ok = false;
        }
        return ok;
    }

    std::vector<std::string> fieldNames() const {
        std::vector<std::string> names;
        for (auto& f : fields_) names.push_back(f.name);
        return names;
    }

private:
    struct Field {
        std::string name;
        std::function<Applier(const nlohmann::json&, LoadContext&)> compile;
    };
    const Field* find(const std::string& name) const {
        for (auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    std::vector<Field> fields_;
};

}  // namespace engine
