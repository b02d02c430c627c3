/*
 * Turns level text into LevelData and back. Reading trims the text, tries the quick scanner and,
 * if that gives nothing, parses a JSON document whose fields FieldReader copies over the records'
 * defaults. A nested record gets a reader of its own with a longer place chain, so a bad field
 * inside it costs just that field. Writing builds ordered JSON by hand under the same key names,
 * so a new record field needs a line in both directions.
 */
#include "game/level/LevelDataJson.h"

#include <cmath>

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"
#include "game/level/LevelRecordScanner.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Where a value sits in the file ("/ListObjectData/3/Position"), as a chain of steps made
// only when a value is bad: reading a good file builds no path text at all.
struct JsonPlace {
    // Points at a place on the stack of a calling function, so a chain is good only while those
    // calls are still running.
    const JsonPlace* parent = nullptr;
    const char* key = nullptr;  // null: an index into a list
    size_t index = 0;

    // Recurses to the root first, so the outermost step leads the text.
    std::string text() const {
        std::string head = parent ? parent->text() : std::string();
        return head + "/" + (key ? std::string(key) : std::to_string(index));
    }
};

// Reads fields of one record; a bad value keeps the field's default and is logged once.
class FieldReader {
public:
    // Keeps references and a pointer, not copies: the object, the source name and the place must
    // outlive the reader.
    FieldReader(const Json& object, const std::string& source, const JsonPlace* place)
        : object_(object), source_(source), place_(place) {}

    template <typename T>
    void operator()(const char* key, T& field) const {
        auto it = object_.find(key);
        // An explicit null counts as absent: the default stays and nothing is logged.
        if (it == object_.end() || it->is_null()) return;
        const JsonPlace here{place_, key, 0};
        // A readValue that returns false has not touched `field`, which is what keeps the default
        // in place.
        if (!readValue(*it, field, here)) bad(here);
    }

private:
    void bad(const JsonPlace& where) const {
        engine::Log::line(source_ + ": " + where.text() + ": wrong type, the default is kept");
    }
    static bool readNumber(const Json& j, float& out) {
        if (!j.is_number()) return false;
        double v = j.get<double>();
        if (!std::isfinite(v)) return false;
        out = static_cast<float>(v);
        return true;
    }
    // An absent member keeps its value; a present one must be a number.
    static bool readMember(const Json& j, const char* key, float& out) {
        auto it = j.find(key);
        // A member that is present but null fails here, and with it the whole vector or colour,
        // unlike a null field in operator().
        return it == j.end() || readNumber(*it, out);
    }
    bool readValue(const Json& j, float& out, const JsonPlace&) const { return readNumber(j, out); }
    bool readValue(const Json& j, int& out, const JsonPlace&) const {
        if (j.is_number_integer()) {
            auto v = j.get<long long>();
            // Tested before the cast, so 3000000000 is refused rather than wrapped.
            if (v < INT32_MIN || v > INT32_MAX) return false;
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_float()) {  // a writer that printed 2.0 for 2
            double v = j.get<double>();
            // 2.0 gives 2 and 2.5 is refused. The 2e9 limit lies under the largest int,
            // 2147483647, so the cast stays in range.
            if (v != std::trunc(v) || std::fabs(v) > 2e9) return false;
            out = static_cast<int>(v);
            return true;
        }
        return false;
    }
    bool readValue(const Json& j, bool& out, const JsonPlace&) const {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
    bool readValue(const Json& j, std::string& out, const JsonPlace&) const {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
    bool readValue(const Json& j, engine::Vec2& out, const JsonPlace&) const {
        if (!j.is_object()) return false;
        // Works on a copy, so a good x followed by a bad y changes neither; a missing member keeps
        // what `out` held.
        engine::Vec2 v = out;
        if (!readMember(j, "x", v.x)) return false;
        if (!readMember(j, "y", v.y)) return false;
        out = v;
        return true;
    }
    bool readValue(const Json& j, engine::Vec3& out, const JsonPlace&) const {
        if (!j.is_object()) return false;
        engine::Vec3 v = out;
        if (!readMember(j, "x", v.x)) return false;
        if (!readMember(j, "y", v.y)) return false;
        if (!readMember(j, "z", v.z)) return false;
        out = v;
        return true;
    }
    bool readValue(const Json& j, engine::Color& out, const JsonPlace&) const {
        if (!j.is_object()) return false;
        // The channels land together or not at all: {"a": 0.5} changes alpha alone, while one bad
        // channel keeps the whole old colour.
        engine::Color c = out;
        if (!readMember(j, "r", c.r)) return false;
        if (!readMember(j, "g", c.g)) return false;
        if (!readMember(j, "b", c.b)) return false;
        if (!readMember(j, "a", c.a)) return false;
        out = c;
        return true;
    }
    template <typename T>
    bool readValue(const Json& j, std::vector<T>& out, const JsonPlace& where) const {
        if (!j.is_array()) return false;
        std::vector<T> items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Each element starts from its type's own defaults, not from what the old list held at
            // that index.
            T item{};
            // One unreadable element refuses the whole list: [1, 2, "x"] read as ints keeps the
            // old list, and the log names the list, not index 2. A record with bad fields is still
            // readable, as its own reader logs them and goes on.
            if (!readValue(j[i], item, JsonPlace{&where, nullptr, i})) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    bool readValue(const Json& j, ActionData& out, const JsonPlace& where) const {
        if (!j.is_object()) return false;
        // The nested reader reports its own bad fields, so this returns true even when some of
        // them kept their defaults.
        FieldReader r(j, source_, &where);
        r("ActionType", out.ActionType);
        r("EndValue", out.EndValue);
        r("ActionTime", out.ActionTime);
        r("ActionDelay", out.ActionDelay);
        r("loop", out.loop);
        r("loopType", out.loopType);
        r("ease", out.ease);
        return true;
    }
    bool readValue(const Json& j, ReflectObjectData& out, const JsonPlace& where) const {
        if (!j.is_object()) return false;
        FieldReader r(j, source_, &where);
        r("ReflectObjectID", out.ReflectObjectID);
        r("Position", out.Position);
        r("Angles", out.Angles);
        r("Scale", out.Scale);
        r("color", out.color);
        r("sprite", out.sprite);
        r("tilePixed", out.tilePixed);
        r("width", out.width);
        r("height", out.height);
        r("canSkill", out.canSkill);
        r("RigidBodyType", out.RigidBodyType);
        r("body_mass", out.body_mass);
        r("body_gravity", out.body_gravity);
        r("nodesTerrain2D", out.nodesTerrain2D);
        r("ActionData", out.ActionData);
        r("childrens", out.childrens);
        r("listTerrainPos", out.listTerrainPos);
        r("MaterialIndex", out.MaterialIndex);
        r("listPointType", out.listPointType);
        r("listPointDirec", out.listPointDirec);
        r("listPointRadius", out.listPointRadius);
        return true;
    }

    const Json& object_;
    const std::string& source_;
    const JsonPlace* place_;
};

OrderedJson vec(engine::Vec2 v) { return {{"x", v.x}, {"y", v.y}}; }
OrderedJson vec(engine::Vec3 v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
OrderedJson colour(engine::Color c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

template <typename T>
OrderedJson list(const std::vector<T>& items) {
    // Made an array at once, so an empty list is written as [] and not as null.
    OrderedJson out = OrderedJson::array();
    for (const auto& item : items) {
        // Chosen at compile time: the two vector types go through vec(), and other element types
        // must convert to JSON by themselves.
        if constexpr (std::is_same_v<T, engine::Vec2> || std::is_same_v<T, engine::Vec3>) out.push_back(vec(item));
        else out.push_back(item);
    }
    return out;
}

OrderedJson action(const ActionData& a) {
    OrderedJson j = OrderedJson::object();
    j["ActionType"] = a.ActionType;
    j["EndValue"] = vec(a.EndValue);
    j["ActionTime"] = a.ActionTime;
    j["ActionDelay"] = a.ActionDelay;
    j["loop"] = a.loop;
    j["loopType"] = a.loopType;
    j["ease"] = a.ease;
    return j;
}

OrderedJson record(const ReflectObjectData& o) {
    // Ordered JSON keeps the order of insertion, so the order of these assignments is the order of
    // fields in the file.
    OrderedJson j = OrderedJson::object();
    j["ReflectObjectID"] = o.ReflectObjectID;
    j["Position"] = vec(o.Position);
    j["Angles"] = vec(o.Angles);
    j["Scale"] = vec(o.Scale);
    j["color"] = colour(o.color);
    j["sprite"] = o.sprite;
    j["tilePixed"] = o.tilePixed;
    j["width"] = o.width;
    j["height"] = o.height;
    j["canSkill"] = o.canSkill;
    j["RigidBodyType"] = o.RigidBodyType;
    j["body_mass"] = o.body_mass;
    j["body_gravity"] = o.body_gravity;
    j["nodesTerrain2D"] = list(o.nodesTerrain2D);
    j["ActionData"] = action(o.ActionData);
    j["childrens"] = list(o.childrens);
    j["listTerrainPos"] = list(o.listTerrainPos);
    j["MaterialIndex"] = o.MaterialIndex;
    j["listPointType"] = list(o.listPointType);
    j["listPointDirec"] = list(o.listPointDirec);
    j["listPointRadius"] = list(o.listPointRadius);
    return j;
}

// Files written by hand or by other tools may carry white space around the object, and a
// byte-order mark. Nothing (and a log line) when there is nothing but white space.
std::optional<std::string_view> trimmed(std::string_view text, const std::string& source) {
    auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) {
        engine::Log::line(source + ": empty level file");
        return std::nullopt;
    }
    text.remove_prefix(first);
    // The second find gives the index of the last character to keep: in "{} \n" that is 1, so 4 -
    // 1 - 1 = 2 characters go. It always finds one, since the text now starts with a character
    // that is not white space.
    text.remove_suffix(text.size() - 1 - text.find_last_not_of(" \t\r\n\f\v"));
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF) text.remove_prefix(3);  // UTF-8 mark
    return text;
}

std::optional<LevelData> readDocument(std::string_view text, const std::string& source) {
    std::string error;
    auto json = engine::JsonReader::parse(text, error);
    if (!json) {
        engine::Log::line(source + ": malformed level file: " + error);
        return std::nullopt;
    }
    if (!json->is_object()) {
        engine::Log::line(source + ": a level file is one JSON object");
        return std::nullopt;
    }
    // Starts from the record's defaults, so the text {} reads as level "1" with 3 moves and no
    // objects.
    LevelData level;
    // The document itself has no place, so paths start at the field, as in "/NumberOfMoves".
    FieldReader r(*json, source, nullptr);
    r("LevelName", level.LevelName);
    r("NumberOfMoves", level.NumberOfMoves);
    r("NumberOfBest", level.NumberOfBest);
    r("ListObjectData", level.ListObjectData);
    r("ListBGData", level.ListBGData);
    return level;
}

}  // namespace

std::optional<LevelData> LevelDataJson::read(std::string_view text, const std::string& source) {
    std::optional<std::string_view> body = trimmed(text, source);
    if (!body) return std::nullopt;
    // A clean file is read straight from its text; anything the scanner does not take
    // goes through the document, which checks and reports it field by field.
    if (auto quick = LevelRecordScanner::scan(*body)) return quick;
    return readDocument(*body, source);
}

std::optional<LevelData> LevelDataJson::readThroughDocument(std::string_view text, const std::string& source) {
    std::optional<std::string_view> body = trimmed(text, source);
    // Trims just as read() does, so both ways start from the same text.
    if (!body) return std::nullopt;
    return readDocument(*body, source);
}

std::string LevelDataJson::write(const LevelData& level) {
    OrderedJson j = OrderedJson::object();
    j["LevelName"] = level.LevelName;
    j["NumberOfMoves"] = level.NumberOfMoves;
    j["NumberOfBest"] = level.NumberOfBest;
    OrderedJson objects = OrderedJson::array();
    for (const auto& o : level.ListObjectData) objects.push_back(record(o));
    j["ListObjectData"] = std::move(objects);
    OrderedJson bg = OrderedJson::array();
    for (const auto& o : level.ListBGData) bg.push_back(record(o));
    j["ListBGData"] = std::move(bg);
    // Indents by two spaces. A string that is not valid UTF-8 makes dump throw.
    return j.dump(2);
}

}  // namespace game
