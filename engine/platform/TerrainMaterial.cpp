#include "engine/platform/TerrainMaterial.h"

#include <cmath>
#include <unordered_map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kFolder = "TerrainMaterials/";

// Reads one key with the codec templates use, so colours and sprite names are written the
// same way in both; a bad value leaves `out` as it was.
template <typename T>
void readKey(const nlohmann::json& doc, const char* key, T& out, LoadContext& ctx) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    JsonPathScope scope(ctx, std::string(key));
    T value = out;
    if (FieldCodec<T>::compile(*it, value, ctx)) out = value;
}

// Materials read so far, by content folders and name: every terrain a level places names
// one (its template and then the level record), and reading and checking the file each
// time would cost more than building the terrain. Shipped content does not change while
// the game runs; a test with a folder of its own has its own entries.
std::unordered_map<std::string, TerrainMaterial>& loadedMaterials() {
    static std::unordered_map<std::string, TerrainMaterial> loaded;
    return loaded;
}

TerrainMaterial readMaterial(std::string_view name, const std::string& path);

}  // namespace

TerrainMaterial TerrainMaterial::flat(std::string name) {
    TerrainMaterial m;
    m.name = std::move(name);
    m.fillColor = kFallbackFill;
    m.fallback = true;
    return m;
}

TerrainMaterial TerrainMaterial::load(std::string_view name) {
    if (!Resources::isSafeName(name)) {
        Log::line("terrain material \"" + std::string(name) + "\": not a usable name; drawn flat");
        return flat(std::string(name));
    }
    const std::string path = std::string(kFolder) + std::string(name);
    std::string key = Resources::contentRoot() + '\n' + Resources::generatedContentRoot() + '\n' + path;
    auto& loaded = loadedMaterials();
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    TerrainMaterial m = readMaterial(name, path);
    if (!m.fallback) loaded.emplace(std::move(key), m);  // a missing file is looked for again
    return m;
}

namespace {

TerrainMaterial readMaterial(std::string_view name, const std::string& path) {
    std::string error;
    std::optional<std::string> text = Resources::readText(path, {".json"}, &error);
    if (!text) {
        Log::line("terrain material \"" + std::string(name) + "\": no " + path + ".json" +
                  (error.empty() ? "" : " (" + error + ")") + "; drawn flat");
        return TerrainMaterial::flat(std::string(name));
    }
    std::optional<nlohmann::json> doc = JsonReader::parse(*text, error);
    if (!doc || !doc->is_object()) {
        Log::line("terrain material " + path + ".json: " + (doc ? "not a JSON object" : error) + "; drawn flat");
        return TerrainMaterial::flat(std::string(name));
    }

    TerrainMaterial m;
    m.name = std::string(name);
    LoadContext ctx(path + ".json", ComponentRegistry::global(), nullptr);
    readKey(*doc, "name", m.name, ctx);
    readKey(*doc, "fillSprite", m.fillSprite, ctx);
    readKey(*doc, "fillTileMultiplier", m.fillTileMultiplier, ctx);
    readKey(*doc, "fillColor", m.fillColor, ctx);
    readKey(*doc, "edgeSprite", m.edgeSprite, ctx);
    readKey(*doc, "edgeColor", m.edgeColor, ctx);
    readKey(*doc, "edgeWidth", m.edgeWidth, ctx);
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        static constexpr const char* kKeys[] = {"name",      "fillSprite", "fillTileMultiplier", "fillColor",
                                                "edgeSprite", "edgeColor", "edgeWidth"};
        bool known = false;
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) {
            JsonPathScope scope(ctx, it.key());
            ctx.error("unknown key, ignored");
        }
    }
    if (!(std::isfinite(m.fillTileMultiplier) && m.fillTileMultiplier > 1e-3f)) {
        JsonPathScope scope(ctx, std::string("fillTileMultiplier"));
        ctx.error("must be above 0; 1 used");
        m.fillTileMultiplier = 1.f;
    }
    if (!(std::isfinite(m.edgeWidth) && m.edgeWidth >= 0.f)) {
        JsonPathScope scope(ctx, std::string("edgeWidth"));
        ctx.error("must be 0 or more; no edge drawn");
        m.edgeWidth = 0.f;
    }
    for (const std::string& e : ctx.errors()) Log::line("terrain material " + e);
    return m;
}

}  // namespace
}  // namespace engine
