/*
 * Turns the JSON text of a level into a LevelData in one forward pass, or gives nullopt when the
 * text needs the document reader. Each kind of object has a table of member names; a key's
 * position in its table picks the switch case that stores the value. The value() overloads call
 * each other for nested records, lists and vectors, all pulling from one shared reader. A failure
 * at any depth travels back up as false, and the half-filled level is dropped.
 */
#include "game/level/LevelRecordScanner.h"

#include <array>
#include <cstdint>

#include "engine/assets/JsonPullReader.h"
#include "engine/assets/JsonReader.h"

namespace game {
namespace {

using Kind = engine::JsonPullReader::Kind;

// Gives the position of key in names, which is the number the switches go by, or -1 for a name not
// listed. "NumberOfBest" in kLevelFields gives 2. The match is exact, including case.
template <size_t N>
int indexOf(const std::array<std::string_view, N>& names, std::string_view key) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == key) return static_cast<int>(i);
    return -1;
}

// The order of each table is tied to the case numbers of the switch or lambda that uses it. A name
// put in the middle shifts the ones after it, and one added at the end would fall into the default
// branch together with the present last name.
constexpr std::array<std::string_view, 5> kLevelFields = {"LevelName", "NumberOfMoves", "NumberOfBest",
                                                          "ListObjectData", "ListBGData"};
constexpr std::array<std::string_view, 21> kRecordFields = {
    "ReflectObjectID", "Position",       "Angles",         "Scale",        "color",        "sprite",
    "tilePixed",       "width",          "height",         "canSkill",     "RigidBodyType", "body_mass",
    "body_gravity",    "nodesTerrain2D", "ActionData",     "childrens",    "listTerrainPos", "MaterialIndex",
    "listPointType",   "listPointDirec", "listPointRadius"};
constexpr std::array<std::string_view, 7> kActionFields = {"ActionType", "EndValue", "ActionTime", "ActionDelay",
                                                           "loop",       "loopType", "ease"};
constexpr std::array<std::string_view, 2> kVec2Members = {"x", "y"};
constexpr std::array<std::string_view, 3> kVec3Members = {"x", "y", "z"};
constexpr std::array<std::string_view, 4> kColorMembers = {"r", "g", "b", "a"};

// Values as the document reader takes them; any value it would refuse (and log) stops the
// scan instead, so that the document reader sees the file.
class Scan {
public:
    explicit Scan(std::string_view text) : in_(text, engine::JsonReader::kMaxDepth) {}

    std::optional<LevelData> level() {
        // Starts from LevelData's own defaults, so a member the file leaves out keeps them.
        LevelData out;
        bool ok = fields(kLevelFields, true, [&](int field) {
            switch (field) {
                case 0: return value(out.LevelName);
                case 1: return value(out.NumberOfMoves);
                case 2: return value(out.NumberOfBest);
                case 3: return value(out.ListObjectData);
                default: return value(out.ListBGData);
            }
        });
        // Anything left in the text after the level's closing brace also rejects the scan.
        if (!ok || !in_.atEnd()) return std::nullopt;
        return out;
    }

private:
    // An object whose known members go to onField by index. A known member twice (the
    // document keeps only the last whole value) is left to the document reader; a null
    // known field keeps its default, as there.
    template <size_t N, typename OnField>
    bool fields(const std::array<std::string_view, N>& names, bool nullKeepsDefault, OnField&& onField) {
        // Each table index needs its own bit in the 32-bit seen mask.
        static_assert(N <= 32);
        if (!in_.enterObject()) return false;
        uint32_t seen = 0;
        std::string_view key;
        while (in_.nextMember(key)) {
            const int field = indexOf(names, key);
            // Unknown members are passed over whole and not tracked, so a repeated one does not
            // stop the scan.
            if (field < 0) {
                if (!in_.skipValue()) return false;
                continue;
            }
            // ListObjectData has index 3 and so bit 8; a second one finds that bit set and fails.
            // The bit is set before the null check, so a null followed by a real value counts as a
            // repeat too.
            const uint32_t bit = 1u << field;
            if (seen & bit) return in_.fail();
            seen |= bit;
            // Records and the level pass true here. Vectors and colors pass false, so a null x
            // goes on to the number read.
            if (nullKeepsDefault && in_.peek() == Kind::Null) {
                if (!in_.readNull()) return false;
                continue;
            }
            if (!onField(field)) return in_.fail();
        }
        // The loop ends both at the closing brace and on a reading error; only failed() tells them
        // apart.
        return !in_.failed();
    }

    // Takes whole and fractional literals alike, so 3 and 3.5 are both read through the double.
    bool value(float& out) {
        double real;
        bool integral;
        int64_t integer;
        if (!in_.readNumber(real, integral, integer)) return false;
        out = static_cast<float>(real);
        return true;
    }
    bool value(int& out) {
        double real;
        bool integral;
        int64_t integer;
        if (!in_.readNumber(real, integral, integer)) return false;
        // A float literal, even 2.0, and numbers outside int are the document reader's.
        if (!integral || integer < INT32_MIN || integer > INT32_MAX) return in_.fail();
        out = static_cast<int>(integer);
        return true;
    }
    bool value(bool& out) { return in_.readBool(out); }
    bool value(std::string& out) {
        std::string_view s;
        if (!in_.readString(s)) return false;
        out.assign(s);
        return true;
    }
    bool value(engine::Vec2& out) {
        // Working on a copy of the current value lets a missing member keep it: {"x": 2} changes x
        // and leaves y. The target is written only once the whole object has been read.
        engine::Vec2 v = out;
        if (!fields(kVec2Members, false, [&](int m) { return value(m == 0 ? v.x : v.y); })) return false;
        out = v;
        return true;
    }
    bool value(engine::Vec3& out) {
        engine::Vec3 v = out;
        if (!fields(kVec3Members, false, [&](int m) { return value(m == 0 ? v.x : m == 1 ? v.y : v.z); }))
            return false;
        out = v;
        return true;
    }
    bool value(engine::Color& out) {
        engine::Color c = out;
        if (!fields(kColorMembers, false, [&](int m) { return value(m == 0 ? c.r : m == 1 ? c.g : m == 2 ? c.b : c.a); }))
            return false;
        out = c;
        return true;
    }
    // Handles lists of numbers, vectors and whole records alike, the element type choosing the
    // overload. The finished list replaces the old content instead of adding to it, and an empty
    // array gives an empty list.
    template <typename T>
    bool value(std::vector<T>& out) {
        if (!in_.enterArray()) return false;
        std::vector<T> items;
        while (in_.nextElement()) {
            T item{};
            if (!value(item)) return false;
            items.push_back(std::move(item));
        }
        if (in_.failed()) return false;
        out = std::move(items);
        return true;
    }
    bool value(ActionData& out) {
        // Fields go straight into the target, without the working copy the vectors use, so a
        // failure can leave it partly filled.
        return fields(kActionFields, true, [&](int field) {
            switch (field) {
                case 0: return value(out.ActionType);
                case 1: return value(out.EndValue);
                case 2: return value(out.ActionTime);
                case 3: return value(out.ActionDelay);
                case 4: return value(out.loop);
                case 5: return value(out.loopType);
                default: return value(out.ease);
            }
        });
    }
    bool value(ReflectObjectData& out) {
        return fields(kRecordFields, true, [&](int field) {
            switch (field) {
                case 0: return value(out.ReflectObjectID);
                case 1: return value(out.Position);
                case 2: return value(out.Angles);
                case 3: return value(out.Scale);
                case 4: return value(out.color);
                case 5: return value(out.sprite);
                case 6: return value(out.tilePixed);
                case 7: return value(out.width);
                case 8: return value(out.height);
                case 9: return value(out.canSkill);
                case 10: return value(out.RigidBodyType);
                case 11: return value(out.body_mass);
                case 12: return value(out.body_gravity);
                case 13: return value(out.nodesTerrain2D);
                case 14: return value(out.ActionData);
                case 15: return value(out.childrens);
                case 16: return value(out.listTerrainPos);
                case 17: return value(out.MaterialIndex);
                case 18: return value(out.listPointType);
                case 19: return value(out.listPointDirec);
                // Index 20, the last name in kRecordFields.
                default: return value(out.listPointRadius);
            }
        });
    }

    engine::JsonPullReader in_;
};

}  // namespace

std::optional<LevelData> LevelRecordScanner::scan(std::string_view text) {
    // Over the size cap the document reader refuses the file, with its own log line.
    if (text.size() > engine::JsonReader::kMaxBytes) return std::nullopt;
    // Every call gets a fresh Scan, since the reader only moves forward and cannot be used for a
    // second text.
    return Scan(text).level();
}

}  // namespace game
