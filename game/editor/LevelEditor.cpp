/*
 * Edits a level on screen with time stopped. place turns the records of data_ into objects and
 * keeps an Entry for each, tying the object to its record's index; touches and toolbar operations
 * change the objects and mark their entries edited. currentData goes the other way: untouched
 * records are copied as they were, edited and added objects are read back from the scene. Save and
 * PlayTest both start from currentData, and the selection is an index into entries_, so it is
 * reset whenever the level is placed anew.
 */
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/PathTerrain.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/level/LevelDataJson.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelPlacer.h"
#include "game/level/LevelSource.h"
#include "game/level/LevelWriter.h"
#include "game/level/MatarialControl.h"
#include "game/level/ReflectObjectController.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"

namespace game {
namespace {

constexpr float kDefaultHalfSize = 0.6f;  // pick area of an object without colliders

// Two decimals for the info text: 1.234 gives "1.23". snprintf stays within the buffer, so a very
// long number is cut short.
std::string fixed2(float v) {
    char text[24];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

}  // namespace

LevelManager* LevelEditor::levels() const {
    MainMenu* menu = MainMenu::instane();
    return menu ? menu->levelManager.get() : nullptr;
}

engine::GameObject* LevelEditor::group(bool background) const {
    LevelManager* l = levels();
    return l ? runtime().get(background ? l->GroupOfBG : l->GroupOfObject) : nullptr;
}

// Returns a reference, so the empty answer has to be a static that outlives the call. An empty
// name means there is no usable template, and add refuses it.
const std::string& LevelEditor::templateName() const {
    static const std::string none;
    const auto& entries = catalog_.entries();
    return templateIndex_ < entries.size() ? entries[templateIndex_].id : none;
}

// --- Opening and placing ---------------------------------------------------------------

void LevelEditor::open(const std::string& levelName) {
    LevelManager* l = levels();
    if (!l) {
        engine::Log::line("LevelEditor: no level manager in the scene");
        return;
    }
    name_ = levelName;
    l->levelname = levelName;
    // The catalog must be rebuilt before place, whose placer looks templates up in it.
    catalog_.rebuild(runtime(), l->ListObject());
    std::optional<LevelData> read = LevelSource::load(levelName);
    LevelData data;
    if (read) {
        data = std::move(*read);
    } else {
        engine::Log::line("LevelEditor: a new level \"" + levelName + "\"");
        data.LevelName = levelName;
        data.NumberOfMoves = 3;
        data.NumberOfBest = 1;
    }
    data.LevelName = levelName;  // saved under the name it was opened as
    place(data);
}

void LevelEditor::clearPlaced() {
    // Destroyed at once rather than later, so that the child counts place compares do not include
    // old objects.
    for (const Entry& e : entries_)
        if (engine::GameObject* o = runtime().get(e.object)) runtime().destroyNow(*o);
    entries_.clear();
    unplacedObjects_.clear();
    unplacedBackground_.clear();
    // These are indexes into the list just emptied, and a drag in progress would have nothing to
    // move.
    selected_ = -1;
    point_ = -1;
    dragging_ = false;
}

// Builds the scene from data and makes data the base that later edits are compared with. Old
// objects go first, then objects and background are placed record by record, and the bounds are
// measured last.
void LevelEditor::place(const LevelData& data) {
    clearPlaced();
    data_ = data;
    LevelManager* l = levels();
    if (l) {
        l->ClearImmediate();
        l->NumberOfMoves = data.NumberOfMoves;
        l->NumberOfBest = data.NumberOfBest;
    }
    // Everything stands still while it is edited.
    runtime().setTimeScale(0.f);
    const MatarialControl* materials = l ? l->gameObject().getComponent<MatarialControl>() : nullptr;
    LevelPlacer placer(runtime(), catalog_, materials);
    float delay = 0.f;
    for (bool background : {false, true}) {
        engine::GameObject* g = group(background);
        const auto& records = background ? data.ListBGData : data.ListObjectData;
        for (size_t i = 0; i < records.size(); ++i) {
            // Records are placed one at a time so that the child count tells whether this one
            // produced an object. If it did, the last child is taken as its object; if not, the
            // record's index is remembered so that currentData can keep it.
            size_t before = g ? g->childCount() : 0;
            if (g && background) placer.placeBackground({records[i]}, *g, delay);
            else if (g) placer.placeObjects({records[i]}, *g);
            if (g && g->childCount() > before) {
                Entry e;
                e.object = g->child(g->childCount() - 1)->handle();
                e.record = static_cast<int>(i);
                e.background = background;
                entries_.push_back(e);
            } else {
                (background ? unplacedBackground_ : unplacedObjects_).push_back(static_cast<int>(i));
            }
        }
    }
    // Buildings drop in when a level starts; here they stand where the file puts them.
    engine::TweenManager::of(runtime()).killAll(true);
    // Measured only after the tweens have ended, so no box is taken from an object still on its
    // way.
    for (Entry& e : entries_) measure(e);
    refreshTexts();
}

// Stores the bounds relative to the object's position, so pick and the markers follow a moving
// object without measuring again; a turn or a change of size does need it. An object at (3, 2)
// without colliders spans (2.4, 1.4) to (3.6, 2.6), kept as -0.6 and 0.6 on both axes.
void LevelEditor::measure(Entry& e) const {
    engine::GameObject* o = runtime().get(e.object);
    if (!o) return;
    engine::Vec2 at = o->transform().position().xy();
    engine::Vec2 lo{}, hi{};
    if (!engine::Collider2D::boundsOf(*o, lo, hi)) {
        lo = at - engine::Vec2{kDefaultHalfSize, kDefaultHalfSize};
        hi = at + engine::Vec2{kDefaultHalfSize, kDefaultHalfSize};
    }
    e.boundsMin = lo - at;
    e.boundsMax = hi - at;
}

// --- What a save writes ----------------------------------------------------------------

LevelData LevelEditor::currentData() const {
    LevelData out = data_;
    LevelManager* l = levels();
    if (l) {
        out.NumberOfMoves = l->NumberOfMoves;
        out.NumberOfBest = l->NumberOfBest;
    }
    const MatarialControl* materials = l ? l->gameObject().getComponent<MatarialControl>() : nullptr;
    for (bool background : {false, true}) {
        // The writer's record of every placed object, by object.
        std::vector<std::pair<engine::ObjectHandle, ReflectObjectData>> written;
        if (engine::GameObject* g = group(background)) {
            auto records = background ? LevelWriter::backgroundRecords(*g) : LevelWriter::objectRecords(*g, materials);
            size_t k = 0;
            // The writer's records carry no object, so they are matched by order: the k-th record
            // goes to the k-th child that has a ReflectObjectController. This holds only while the
            // writer walks the children in the same order and writes one record for each of them.
            for (size_t i = 0; i < g->childCount() && k < records.size(); ++i) {
                engine::GameObject* child = g->child(i);
                if (child && child->getComponent<ReflectObjectController>()) written.push_back({child->handle(), records[k++]});
            }
        }
        auto writtenOf = [&](engine::ObjectHandle h) -> const ReflectObjectData* {
            for (const auto& [handle, record] : written)
                if (handle == h) return &record;
            return nullptr;
        };
        const auto& original = background ? data_.ListBGData : data_.ListObjectData;
        const auto& unplaced = background ? unplacedBackground_ : unplacedObjects_;
        std::vector<ReflectObjectData> records;
        for (size_t i = 0; i < original.size(); ++i) {
            if (std::find(unplaced.begin(), unplaced.end(), static_cast<int>(i)) != unplaced.end()) {
                records.push_back(original[i]);  // its template is missing: kept as it was
                continue;
            }
            // A record whose entry was removed finds no match here and so drops out of the level.
            for (const Entry& e : entries_) {
                if (e.background != background || e.record != static_cast<int>(i) || e.removed) continue;
                // Only an edited object is read back. An untouched one keeps its original record
                // exactly, with no rounding or defaults picked up on the way through the scene.
                // The original also stands in when the writer gave no record for the object.
                const ReflectObjectData* now = e.edited ? writtenOf(e.object) : nullptr;
                records.push_back(now ? *now : original[i]);
            }
        }
        // A negative record index marks an object added since the level was placed, which has no
        // original to fall back on.
        for (const Entry& e : entries_)
            if (e.background == background && e.record < 0 && !e.removed)
                if (const ReflectObjectData* now = writtenOf(e.object)) records.push_back(*now);
        (background ? out.ListBGData : out.ListObjectData) = std::move(records);
    }
    return out;
}

void LevelEditor::Save() {
    LevelManager* l = levels();
    if (!l || playing_) return;
    l->levelname = name_;
    l->SaveLevel(currentData());
    engine::Log::line("LevelEditor: saved " + l->JsonPath());
    // Opening again makes the saved records the new base and rebuilds the entries, so added
    // objects get record indexes and the selection is cleared.
    open(name_);  // what is on screen is now what the file holds
}

// --- Selection and dragging ------------------------------------------------------------

LevelEditor::Entry* LevelEditor::selected() {
    if (selected_ < 0 || selected_ >= static_cast<int>(entries_.size())) return nullptr;
    Entry& e = entries_[static_cast<size_t>(selected_)];
    return e.removed || !runtime().get(e.object) ? nullptr : &e;
}

// Points are stored relative to the object's position. The first one within kPointGrab of the
// press wins, even if a later one is nearer; -1 means none.
int LevelEditor::pickPoint(const Entry& e, engine::Vec2 world) const {
    engine::GameObject* o = runtime().get(e.object);
    auto* path = o ? o->getComponent<engine::PathTerrain>() : nullptr;
    if (!path) return -1;
    engine::Vec2 origin = o->transform().position().xy();
    for (size_t i = 0; i < path->points.size(); ++i)
        if ((origin + path->points[i].position - world).length() <= kPointGrab) return static_cast<int>(i);
    return -1;
}

LevelEditor::Entry* LevelEditor::pick(engine::Vec2 world) {
    // The smallest object under the press: a crate on the ground, not the ground.
    int best = -1;
    float bestArea = 0.f;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        engine::GameObject* o = e.removed ? nullptr : runtime().get(e.object);
        if (!o) continue;
        engine::Vec2 at = o->transform().position().xy();
        engine::Vec2 lo = at + e.boundsMin, hi = at + e.boundsMax;
        if (world.x < lo.x || world.x > hi.x || world.y < lo.y || world.y > hi.y) continue;
        float area = (hi.x - lo.x) * (hi.y - lo.y);
        // With equal areas, false < true lets a foreground object win over a background one;
        // otherwise the earlier entry stays.
        if (best < 0 || area < bestArea || (area == bestArea && e.background < entries_[size_t(best)].background)) {
            best = static_cast<int>(i);
            bestArea = area;
        }
    }
    // A press on empty ground leaves best at -1 and so clears the selection.
    selected_ = best;
    return selected();
}

// Moves either the held terrain point or the whole object, and marks the entry edited only on a
// real change. With the object at (2, 1), dragging a point to (5, 1) stores (3, 0), and the
// terrain is then rebuilt from its points.
void LevelEditor::dragTo(engine::Vec2 world) {
    Entry* e = selected();
    engine::GameObject* o = e ? runtime().get(e->object) : nullptr;
    if (!o) return;
    // A press that does not move anything (a selection) leaves the record as it was.
    constexpr float kStill = 1e-5f;
    if (point_ >= 0) {
        auto* path = o->getComponent<engine::PathTerrain>();
        if (!path || point_ >= static_cast<int>(path->points.size())) return;
        engine::Vec2 to = world - o->transform().position().xy();
        engine::Vec2& at = path->points[static_cast<size_t>(point_)].position;
        if ((to - at).length() <= kStill) return;
        at = to;
        path->rebuild();
    } else {
        engine::Vec3 p = o->transform().position();
        engine::Vec2 to = world + grabOffset_;
        if ((to - p.xy()).length() <= kStill) return;
        o->transform().setPosition({to.x, to.y, p.z});
    }
    e->edited = true;
}

void LevelEditor::update() {
    // Runs before the check for play, so that the markers are emptied while a level is being
    // played.
    refreshMarkers();
    if (playing_) return;
    const engine::InputSystem* input = engine::InputSystem::of(runtime());
    const engine::Camera* camera = engine::Camera::main();
    if (!input || !camera || input->touchCount() == 0) return;
    const engine::Touch touch = input->touch(0);
    engine::Vec2 world = camera->screenToWorld(touch.position);
    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            const engine::UiSystem* ui = engine::UiSystem::of(runtime());
            // dragging_ stays false on this way out, so the moves that follow a press on the
            // toolbar do not drag anything.
            if (ui && ui->pointerOverUi()) return;  // the toolbar's
            dragging_ = true;
            // A point of the selected terrain first, then any object.
            if (Entry* e = selected(); e && (point_ = pickPoint(*e, world)) >= 0) break;
            point_ = -1;
            if (Entry* e = pick(world)) {
                engine::GameObject* o = runtime().get(e->object);
                // Keeps the object from jumping to the pointer. An object at (2, 1) pressed at
                // (2.5, 1) gives (-0.5, 0), so dragging to (3, 1) puts it at (2.5, 1).
                grabOffset_ = o->transform().position().xy() - world;
                if ((point_ = pickPoint(*e, world)) >= 0) grabOffset_ = {};
            } else {
                dragging_ = false;
            }
            refreshTexts();
            break;
        }
        case engine::TouchPhase::Moved:
            if (dragging_) dragTo(world);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            if (dragging_) dragTo(world);
            dragging_ = false;
            // The stored bounds are refreshed once the drag is over, as moving a terrain point can
            // change the object's shape.
            if (Entry* e = selected()) measure(*e);
            refreshTexts();
            break;
        case engine::TouchPhase::Stationary: break;
    }
}

// --- Toolbar ---------------------------------------------------------------------------

void LevelEditor::PrevTemplate() {
    size_t n = catalog_.entries().size();
    // Adding n before subtracting keeps the unsigned index from going below zero: with 5
    // templates, 0 goes to (0 + 4) % 5 = 4.
    if (n) templateIndex_ = (templateIndex_ + n - 1) % n;
    refreshTexts();
}

void LevelEditor::NextTemplate() {
    size_t n = catalog_.entries().size();
    if (n) templateIndex_ = (templateIndex_ + 1) % n;
    refreshTexts();
}

void LevelEditor::add(bool background) {
    LevelManager* l = levels();
    engine::GameObject* g = group(background);
    if (!l || !g || playing_ || templateName().empty()) return;
    size_t before = g->childCount();
    if (background) l->AddBG(templateName());
    else l->Add(templateName());
    // The level manager returns nothing used here, so an unchanged child count is the sign that no
    // object was made.
    if (g->childCount() == before) return;
    Entry e;
    e.object = g->child(g->childCount() - 1)->handle();
    e.background = background;
    e.edited = true;
    if (engine::GameObject* o = runtime().get(e.object)) {
        // In sight: the middle of the view, whatever the level manager's own default.
        if (const engine::Camera* camera = engine::Camera::main()) {
            engine::Vec2 c = camera->viewCenter();
            // Only x and y move to the view's center; z stays as the level manager set it.
            o->transform().setPosition({c.x, c.y, o->transform().position().z});
        }
    }
    measure(e);
    entries_.push_back(e);
    selected_ = static_cast<int>(entries_.size()) - 1;
    point_ = -1;
    refreshTexts();
}

void LevelEditor::AddSelected() { add(false); }
void LevelEditor::AddSelectedBG() { add(true); }

// Common path for turning and scaling: it applies the change, marks the entry so that currentData
// reads the object back, and measures again because the box no longer fits. Nothing happens
// without a selection or during play.
void LevelEditor::edit(const std::function<void(engine::GameObject&)>& change) {
    Entry* e = selected();
    engine::GameObject* o = e ? runtime().get(e->object) : nullptr;
    if (!o || playing_) return;
    change(*o);
    e->edited = true;
    measure(*e);
    refreshTexts();
}

void LevelEditor::RotateLeft() {
    edit([](engine::GameObject& o) { o.transform().setRotationZ(o.transform().rotationZ() + kTurnDegrees); });
}

void LevelEditor::RotateRight() {
    edit([](engine::GameObject& o) { o.transform().setRotationZ(o.transform().rotationZ() - kTurnDegrees); });
}

void LevelEditor::Grow() {
    edit([](engine::GameObject& o) {
        engine::Vec3 s = o.transform().localScale();
        o.transform().setLocalScale({s.x * kScaleStep, s.y * kScaleStep, s.z});
    });
}

void LevelEditor::Shrink() {
    edit([](engine::GameObject& o) {
        engine::Vec3 s = o.transform().localScale();
        // Divides by the step Grow multiplies by, so one undoes the other apart from rounding. The
        // z scale is left alone.
        o.transform().setLocalScale({s.x / kScaleStep, s.y / kScaleStep, s.z});
    });
}

void LevelEditor::DeleteSelected() {
    Entry* e = selected();
    if (!e || playing_) return;
    if (engine::GameObject* o = runtime().get(e->object)) runtime().destroyNow(*o);
    // The entry stays in the list, so the other entries keep their indexes; the flag hides it from
    // picking and saving.
    e->removed = true;
    selected_ = -1;
    point_ = -1;
    refreshTexts();
}

void LevelEditor::AddPoint() {
    Entry* e = selected();
    engine::GameObject* o = e ? runtime().get(e->object) : nullptr;
    auto* path = o ? o->getComponent<engine::PathTerrain>() : nullptr;
    if (!path || path->points.empty() || playing_) return;
    // The new point goes halfway between the held point and the next, wrapping at the end. For (0,
    // 0), (4, 0), (4, 2) with point 0 held, (2, 0) is inserted at index 1. With none held it
    // starts from the last point and appends (2, 1), halfway back to the first.
    size_t at = point_ >= 0 ? static_cast<size_t>(point_) : path->points.size() - 1;
    engine::Vec2 a = path->points[at].position;
    engine::Vec2 b = path->points[(at + 1) % path->points.size()].position;
    path->insertPoint(at + 1, (a + b) * 0.5f);
    path->rebuild();
    // The new point becomes the held one, so pressing again halves the stretch after it.
    point_ = static_cast<int>(at + 1);
    e->edited = true;
    refreshTexts();
}

void LevelEditor::MovesDown() {
    if (LevelManager* l = levels(); l && l->NumberOfMoves > 1) --l->NumberOfMoves;
    // Best may never exceed the moves: 3 and 3 become 2 and 2. BestUp keeps the same limit, and
    // neither number is lowered below 1.
    if (LevelManager* l = levels(); l && l->NumberOfBest > l->NumberOfMoves) l->NumberOfBest = l->NumberOfMoves;
    refreshTexts();
}

void LevelEditor::MovesUp() {
    if (LevelManager* l = levels()) ++l->NumberOfMoves;
    refreshTexts();
}

void LevelEditor::BestDown() {
    if (LevelManager* l = levels(); l && l->NumberOfBest > 1) --l->NumberOfBest;
    refreshTexts();
}

void LevelEditor::BestUp() {
    if (LevelManager* l = levels(); l && l->NumberOfBest < l->NumberOfMoves) ++l->NumberOfBest;
    refreshTexts();
}

// --- Play-testing ----------------------------------------------------------------------

void LevelEditor::PlayTest() {
    if (playing_) {
        comeBack();
        return;
    }
    LevelManager* l = levels();
    if (!l) return;
    LevelData edit = currentData();
    // The edit is played from a scratch folder: the level file stays as it was.
    std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("ricochet-edit-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::create_directories(scratch, ec);
    std::ofstream(scratch / (name_ + ".json"), std::ios::binary | std::ios::trunc) << LevelDataJson::write(edit);
    clearPlaced();
    // From here data_ holds the whole edit, unsaved changes included; comeBack places the level
    // from it.
    data_ = edit;
    savedLevelsFolder_ = LevelSource::levelsFolder();
    // The folder has to be switched before LoadLevel so that the level is read from the scratch
    // copy. The old one is kept for comeBack and onDisable.
    LevelSource::setLevelsFolder(scratch.string());
    playing_ = true;
    if (engine::GameObject* bar = runtime().get(toolbar)) bar->setActive(false);
    // place stopped time for editing; the level needs it running.
    runtime().setTimeScale(1.f);
    if (MainMenu* menu = MainMenu::instane())
        if (MapManager* maps = menu->mapManager.get()) {
            maps->thisMap = maps->FindMap(name_);
            // A new level may have no map of its own, so the first of the list stands in.
            if (!maps->thisMap && !maps->listCalsual.empty()) maps->thisMap = maps->listCalsual.front();
        }
    l->levelname = name_;
    l->LoadLevel();
}

void LevelEditor::comeBack() {
    LevelManager* l = levels();
    if (!playing_ || !l) return;
    l->Back();
    // Put back before editing resumes, so that later loads look in the real levels folder again.
    LevelSource::setLevelsFolder(savedLevelsFolder_);
    playing_ = false;
    if (engine::GameObject* bar = runtime().get(toolbar)) bar->setActive(true);
    l->levelname = name_;
    // The edit as it was when play began (data_ holds it, edits included), not yet saved.
    LevelData edit = data_;
    // Placing also stops time again and leaves nothing selected.
    place(edit);
}

bool LevelEditor::onBackKey() {
    if (playing_) comeBack();
    return true;  // the editor never leaves to the menu by the back key
}

void LevelEditor::onDisable() {
    // The folder setting belongs to LevelSource, not to this object, and would outlast an editor
    // disabled during play.
    if (playing_) LevelSource::setLevelsFolder(savedLevelsFolder_);
    engine::BackKeyListener::onDisable();
}

// Runs a toolbar operation by its short name. True means only that the name is known: "delete"
// with nothing selected returns true and changes nothing. The moves and best operations have no
// name here.
bool LevelEditor::command(std::string_view name) {
    static const std::pair<std::string_view, void (LevelEditor::*)()> commands[] = {
        {"prev", &LevelEditor::PrevTemplate}, {"next", &LevelEditor::NextTemplate},
        {"add", &LevelEditor::AddSelected},   {"addbg", &LevelEditor::AddSelectedBG},
        {"left", &LevelEditor::RotateLeft},   {"right", &LevelEditor::RotateRight},
        {"grow", &LevelEditor::Grow},         {"shrink", &LevelEditor::Shrink},
        {"delete", &LevelEditor::DeleteSelected}, {"point", &LevelEditor::AddPoint},
        {"save", &LevelEditor::Save},         {"play", &LevelEditor::PlayTest},
    };
    for (const auto& [key, op] : commands)
        if (key == name) {
            (this->*op)();
            return true;
        }
    return false;
}

void LevelEditor::refreshTexts() {
    if (engine::UiText* t = txtTemplate.get()) t->setText(templateName());
    if (engine::UiText* t = txtInfo.get()) {
        LevelManager* l = levels();
        // For a level "L1" this reads "L1  shots 3  best 1". A selection adds a second line with
        // its id, or the object's name if it has no controller, then its position and any held
        // point.
        std::string info = name_ + "  shots " + std::to_string(l ? l->NumberOfMoves : 0) + "  best " +
                           std::to_string(l ? l->NumberOfBest : 0);
        if (Entry* e = selected()) {
            engine::GameObject* o = runtime().get(e->object);
            auto* c = o ? o->getComponent<ReflectObjectController>() : nullptr;
            engine::Vec3 p = o ? o->transform().position() : engine::Vec3{};
            info += "\n" + (c ? c->reflectObjectID : o->name()) + " (" + fixed2(p.x) + ", " + fixed2(p.y) + ")";
            if (point_ >= 0) info += "  point " + std::to_string(point_);
        }
        t->setText(info);
    }
}

void LevelEditor::refreshMarkers() {
    std::vector<engine::Vec3> box, points;
    // With nothing selected, or during play, both lists stay empty, and passing them on clears
    // lines drawn earlier.
    Entry* e = playing_ ? nullptr : selected();
    if (engine::GameObject* o = e ? runtime().get(e->object) : nullptr) {
        engine::Vec2 at = o->transform().position().xy();
        engine::Vec2 lo = at + e->boundsMin, hi = at + e->boundsMax;
        // The corners run around the box from the lower left, so the line follows its sides and
        // does not cross it.
        box = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
        if (auto* path = o->getComponent<engine::PathTerrain>())
            for (const auto& point : path->points) points.push_back({at.x + point.position.x, at.y + point.position.y, 0});
    }
    if (engine::LineRenderer* line = selectionLine.get()) line->setPositions(std::move(box));
    if (engine::LineRenderer* line = pointsLine.get()) line->setPositions(std::move(points));
}

void LevelEditor::describe(engine::TypeBuilder<LevelEditor>& t) {
    using E = LevelEditor;
    t.field("txtTemplate", &E::txtTemplate)
        .field("txtInfo", &E::txtInfo)
        .field("toolbar", &E::toolbar)
        .field("selectionLine", &E::selectionLine)
        .field("pointsLine", &E::pointsLine);
    t.op("PrevTemplate", &E::PrevTemplate)
        .op("NextTemplate", &E::NextTemplate)
        .op("AddSelected", &E::AddSelected)
        .op("AddSelectedBG", &E::AddSelectedBG)
        .op("RotateLeft", &E::RotateLeft)
        .op("RotateRight", &E::RotateRight)
        .op("Grow", &E::Grow)
        .op("Shrink", &E::Shrink)
        .op("DeleteSelected", &E::DeleteSelected)
        .op("AddPoint", &E::AddPoint)
        .op("MovesDown", &E::MovesDown)
        .op("MovesUp", &E::MovesUp)
        .op("BestDown", &E::BestDown)
        .op("BestUp", &E::BestUp)
        .op("Save", &E::Save)
        .op("PlayTest", &E::PlayTest);
}

}  // namespace game
