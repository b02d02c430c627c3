#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/BackKeyListener.h"
#include "game/level/LevelData.h"
#include "game/level/TemplateCatalog.h"

namespace engine {
class GameObject;
class LineRenderer;
class UiText;
}  // namespace engine

namespace game {

class LevelManager;

// The level editor of development builds (`ricochet --edit NAME`): the level's objects
// stand still (time scale 0) and the toolbar places any template of the level manager's
// list as an object (Add) or as background (AddBG). A press on an object selects it and a
// drag moves it; the toolbar turns and scales it, removes it, and sets the shots
// (NumberOfMoves) and the three-star count (NumberOfBest). On a path terrain a press near
// one of its points drags that point, and Add point puts a new one halfway to the next.
//
// Save writes the level file through the level manager. Records of objects nobody
// touched are written back exactly as they were read, and records whose template is not
// in the list (and so placed nothing) are kept, so a save changes only what was edited.
// Play tries the edit as the game plays it, without saving; the back key (or Play again)
// comes back to the editor with the edit as it was.
class LevelEditor : public engine::BackKeyListener {
public:
    static constexpr float kTurnDegrees = 15.f;
    static constexpr float kScaleStep = 1.1f;
    static constexpr float kPointGrab = 0.4f;  // world units around a terrain point

    // The back key ends a play-test even while the level's own back button is live.
    LevelEditor() { priority = 1; }

    engine::Ref<engine::UiText> txtTemplate;
    engine::Ref<engine::UiText> txtInfo;
    engine::ObjectHandle toolbar{};  // hidden while play-testing
    engine::Ref<engine::LineRenderer> selectionLine;  // a box around the selection
    engine::Ref<engine::LineRenderer> pointsLine;     // the selected terrain's points

    // Places the level for editing; a name without a file starts an empty level.
    void open(const std::string& levelName);

    // Toolbar operations (also the window's keys).
    void PrevTemplate();
    void NextTemplate();
    void AddSelected();
    void AddSelectedBG();
    void RotateLeft();
    void RotateRight();
    void Grow();
    void Shrink();
    void DeleteSelected();
    void AddPoint();
    void MovesDown();
    void MovesUp();
    void BestDown();
    void BestUp();
    void Save();
    void PlayTest();
    // A keyboard command by name ("save", "play", "add", ...); false when unknown.
    bool command(std::string_view name);

    // The file the level would be saved as now, as records.
    LevelData currentData() const;
    bool playing() const { return playing_; }
    const std::string& templateName() const;

    bool onBackKey() override;
    void update() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<LevelEditor>& t);

private:
    struct Entry {
        engine::ObjectHandle object;
        int record = -1;  // index in the records read; -1 for an object added here
        bool background = false;
        bool edited = false;
        bool removed = false;
        engine::Vec2 boundsMin, boundsMax;  // around the object's position
    };

    LevelManager* levels() const;
    engine::GameObject* group(bool background) const;
    void place(const LevelData& data);
    void clearPlaced();
    Entry* selected();
    Entry* pick(engine::Vec2 world);
    int pickPoint(const Entry& entry, engine::Vec2 world) const;
    void measure(Entry& entry) const;
    void add(bool background);
    void edit(const std::function<void(engine::GameObject&)>& change);
    void comeBack();
    void refreshTexts();
    void refreshMarkers();
    void dragTo(engine::Vec2 world);

    std::string name_;
    LevelData data_;                 // the records as read (or as they were when play began)
    std::vector<Entry> entries_;
    std::vector<int> unplacedObjects_, unplacedBackground_;
    TemplateCatalog catalog_;
    size_t templateIndex_ = 0;
    int selected_ = -1;
    int point_ = -1;                 // the dragged terrain point of the selection
    bool dragging_ = false;
    engine::Vec2 grabOffset_{};
    bool playing_ = false;
    std::string savedLevelsFolder_;
};

}  // namespace game
