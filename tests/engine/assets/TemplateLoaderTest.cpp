/*
 * Writes small JSON templates and scenes to a temporary content root and checks what the library,
 * the instantiator and the scene loader make of them. Loading turns a file into a definition, with
 * errors logged under file and path; instantiating builds a tree of objects from that definition
 * and wires its references. Scenes reach the runtime through a provider and can be opened at once
 * or over several frames. The log and the content root are shared by the whole process, so the
 * fixture sets both up before a test and restores the echo and the default roots after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Carries the kinds of field the tests bind: plain values, a vector, a reference to an object, one
// to a component, one to a template, an event list and a list of ints.
struct Probe : Component {
    int count = 0;
    float speed = 0.f;
    std::string label;
    Vec2 offset{};
    ObjectHandle target{};
    Ref<Probe> buddy;
    TemplateRef spawn;
    EventList onFire;
    std::vector<int> steps;

    void Fire() { onFire.invoke(); }
    void Bump(int n) { count += n; }

    // Apart from type, the names given here are the keys a JSON component may use; a key outside
    // them is reported as an unknown field.
    static void describe(TypeBuilder<Probe>& t) {
        t.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("target", &Probe::target)
            .field("buddy", &Probe::buddy)
            .field("spawn", &Probe::spawn)
            .field("onFire", &Probe::onFire)
            .field("steps", &Probe::steps);
        t.op("Fire", &Probe::Fire).op("Bump", &Probe::Bump);
    }
};

// Has no fields; it serves as a component of the wrong type where a Probe is wanted.
struct Other : Component {};

// Members are built in order, so registry exists before library is constructed from it, and
// runtime is destroyed before both.
class TemplateLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        // Tests count log lines, so lines from an earlier test must not remain.
        Log::clear();
        registry.add<Probe>("Probe");
        registry.add<Other>("Other");
        Resources::setContentRoot(dir.str());
        std::filesystem::create_directories(dir.path() / "templates");
    }
    void TearDown() override {
        Resources::useDefaultRoots();
        Log::setEcho(true);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / "templates" / (name + ".json")) << text;
    }

    testsupport::TempDir dir;
    ComponentRegistry registry;
    TemplateLibrary library{registry};
    Runtime runtime;
};

// Must be written beside Gun, whose spawn field names it; a template that cannot be found makes
// the load of the one naming it fail.
const char* kSpark = R"({"name": "Spark", "components": [{"type": "Other"}]})";

// A leading @ is a path from the template's root, and the part after a colon picks the component
// and its operation. The onFire list shows both forms of entry, a bare string and an object with
// an argument.
const char* kGun = R"({
  "name": "Gun", "tag": "Player",
  "components": [{"type": "Probe", "count": 2, "label": "root", "target": "@Barrel/Tip",
                  "buddy": "@Barrel", "spawn": "template:Spark", "steps": [1, 2, 3],
                  "onFire": ["@Barrel:Probe.Bump", {"call": "@Barrel:Probe.Bump", "arg": 5}]}],
  "children": [
    {"name": "Barrel", "position": [1, 0], "components": [{"type": "Probe", "speed": 1.5}],
     "children": [{"name": "Tip", "tag": "headshot", "position": [0.5, 0]}]}
  ]
})";

}  // namespace

TEST_F(TemplateLoaderTest, InstantiatesTheSameWiredTreeEveryTime) {
    write("Spark", kSpark);
    write("Gun", kGun);
    auto def = library.load("Gun");
    ASSERT_TRUE(def) << (Log::lines().empty() ? "" : Log::lines().front());

    // Repeated copies from one definition show that building does not use it up or alter it.
    for (int copy = 0; copy < 3; ++copy) {
        GameObject* gun = Instantiator::instantiate(runtime, *def);
        ASSERT_TRUE(gun);
        EXPECT_EQ(gun->name(), "Gun (Copy)");
        EXPECT_EQ(gun->tag(), "Player");
        GameObject* barrel = gun->find("Barrel");
        GameObject* tip = gun->find("Barrel/Tip");
        ASSERT_TRUE(barrel && tip);
        EXPECT_EQ(tip->tag(), "headshot");
        // Positions add up along the tree: Barrel at 1 plus Tip at 0.5 gives 1.5.
        EXPECT_FLOAT_EQ(tip->transform().position().x, 1.5f);

        auto* probe = gun->getComponent<Probe>();
        auto* barrelProbe = barrel->getComponent<Probe>();
        ASSERT_TRUE(probe && barrelProbe);
        EXPECT_EQ(probe->count, 2);
        EXPECT_EQ(probe->label, "root");
        EXPECT_EQ(probe->target, tip->handle());  // this copy's own objects
        EXPECT_EQ(probe->buddy.get(), barrelProbe);
        EXPECT_EQ(probe->steps, (std::vector<int>{1, 2, 3}));
        ASSERT_TRUE(probe->spawn.valid());
        EXPECT_EQ(probe->spawn.def->nodes[0].name, "Spark");
        EXPECT_FLOAT_EQ(barrelProbe->speed, 1.5f);

        probe->Fire();
        EXPECT_EQ(barrelProbe->count, 5);  // Bump(0) then Bump(5)
    }
}

TEST_F(TemplateLoaderTest, NestedTemplateInstancesAndOverrides) {
    write("Spark", kSpark);
    write("Gun", kGun);
    write("Rack", R"({"name": "Rack", "children": [
        {"template": "Gun", "name": "Left", "position": [-2, 0], "set": {"Probe": {"count": 9}}},
        {"template": "Gun", "name": "Right", "position": [2, 0]}]})");
    auto def = library.load("Rack");
    ASSERT_TRUE(def);
    GameObject* rack = Instantiator::instantiate(runtime, *def);
    ASSERT_TRUE(rack);
    GameObject* left = rack->find("Left");
    GameObject* right = rack->find("Right");
    ASSERT_TRUE(left && right);
    // set changes fields of one placed copy by component name; Right has no set and keeps the
    // template's count of 2.
    EXPECT_EQ(left->getComponent<Probe>()->count, 9);
    EXPECT_EQ(right->getComponent<Probe>()->count, 2);
    // References inside each nested copy point at that copy's own children.
    EXPECT_EQ(left->getComponent<Probe>()->target, left->find("Barrel/Tip")->handle());
    EXPECT_EQ(right->getComponent<Probe>()->target, right->find("Barrel/Tip")->handle());
}

TEST_F(TemplateLoaderTest, BrokenFilesGiveOneErrorNamingFileAndPath) {
    struct Case {
        const char* what;
        const char* text;
        const char* expected;  // a piece of the one error line
    };
    const Case cases[] = {
        {"unknown component", R"({"components": [{"type": "Nope"}]})", "/components/0/type: unknown component"},
        {"unknown field", R"({"components": [{"type": "Probe", "bogus": 1}]})", "/components/0/bogus: unknown field"},
        {"wrong type", R"({"components": [{"type": "Probe", "count": "two"}]})", "/components/0/count: expected a number"},
        {"dangling reference", R"({"components": [{"type": "Probe", "target": "@Nowhere"}]})",
         "/components/0/target: dangling reference"},
        {"unknown operation", R"({"components": [{"type": "Probe", "onFire": ["@:Probe.Explode"]}]})",
         "/components/0/onFire/0: unknown operation"},
        {"malformed JSON", R"({"components": [)", "/: malformed JSON"},
        {"missing template", R"({"components": [{"type": "Probe", "spawn": "template:Ghost"}]})",
         "/components/0/spawn: unknown template"},
        {"wrong component at path", R"({"components": [{"type": "Probe", "buddy": "@Child"}],
                                         "children": [{"name": "Child", "components": [{"type": "Other"}]}]})",
         "/components/0/buddy: \"@Child\" has no component"},
        {"node field of wrong type", R"({"name": 3})", "/name: expected a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        // The case's index, taken from its address in the array, gives each one its own file: the
        // third is Broken2.
        std::string name = std::string("Broken") + std::to_string(&c - cases);
        write(name, c.text);
        size_t before = runtime.registry().liveCount();
        EXPECT_FALSE(library.load(name));
        ASSERT_EQ(Log::lines().size(), 1u) << (Log::lines().empty() ? "" : Log::lines()[0]);
        const std::string& line = Log::lines()[0];
        EXPECT_NE(line.find("templates/" + name + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        EXPECT_EQ(runtime.registry().liveCount(), before);  // nothing half-built
    }
}

TEST_F(TemplateLoaderTest, UnsafeNamesAreRefusedBeforeAnyFileIsOpened) {
    for (const char* name : {"../etc/passwd", "/abs", "a/../../b", "a\\b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(library.load(name));
    }
    // A name is a single part without a slash, while a path may have slashes between its parts.
    EXPECT_FALSE(Resources::isSafeName("Levels/1"));
    EXPECT_TRUE(Resources::isSafeName("G_0"));
    EXPECT_TRUE(Resources::isSafePath("Ovenbird/DialogConfirm"));
}

TEST_F(TemplateLoaderTest, ScenesLoadAcrossFramesAndKeepKeptObjects) {
    write("Spark", kSpark);
    write("Gun", kGun);
    std::filesystem::create_directories(dir.path() / "scenes");
    std::ofstream(dir.path() / "scenes" / "Menu.json")
        << R"({"objects": [{"name": "MenuCanvas"}, {"name": "Music"}]})";
    std::ofstream(dir.path() / "scenes" / "Play.json")
        << R"({"objects": [{"name": "Board"}, {"template": "Gun", "name": "Gun"}]})";
    std::ofstream(dir.path() / "scenes" / "Broken.json") << R"({"objects": [{"name": 1}]})";
    SceneLoader scenes(library);
    runtime.setSceneProvider(&scenes);

    ASSERT_TRUE(runtime.openScene("Menu")) << (Log::lines().empty() ? "" : Log::lines().back());
    ASSERT_TRUE(runtime.find("MenuCanvas"));
    // Music is kept through the switch below; without this call it would go the way of MenuCanvas.
    runtime.find("Music")->keepAcrossScenes();

    auto load = runtime.loadSceneAsync("Play");
    runtime.frame(1.f / 60);
    EXPECT_FALSE(load->done);  // read on the next frame, switched on a later one
    EXPECT_TRUE(runtime.find("MenuCanvas"));
    // The frame count is bounded so that a load that never finishes fails the test instead of
    // hanging it.
    for (int i = 0; i < 3 && !load->done; ++i) runtime.frame(1.f / 60);
    ASSERT_TRUE(load->done);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(runtime.sceneName(), "Play");
    EXPECT_FALSE(runtime.find("MenuCanvas"));
    EXPECT_TRUE(runtime.find("Music"));
    // An object placed by a scene keeps its plain name, without the " (Copy)" that instantiate
    // adds.
    ASSERT_TRUE(runtime.find("Gun"));
    EXPECT_TRUE(runtime.find("Gun/Barrel/Tip"));

    // A broken scene leaves the current one standing.
    Log::clear();
    // Broken is well-formed JSON whose object has a number for a name, so the load fails on
    // content rather than on parsing.
    auto bad = runtime.loadSceneAsync("Broken");
    for (int i = 0; i < 4 && !bad->done; ++i) runtime.frame(1.f / 60);
    EXPECT_TRUE(bad->failed);
    EXPECT_EQ(runtime.sceneName(), "Play");
    EXPECT_TRUE(runtime.find("Board"));
    EXPECT_FALSE(Log::lines().empty());
    EXPECT_FALSE(runtime.openScene("../Menu"));
}

TEST_F(TemplateLoaderTest, RootComponentSettingsReadWithoutBuilding) {
    write("Spark", kSpark);
    write("Gun", kGun);
    auto def = library.load("Gun");
    ASSERT_TRUE(def);
    size_t before = runtime.registry().liveCount();
    // Gives the root component's plain settings without a tree; liveCount before and after shows
    // that no object stays behind.
    auto probe = Instantiator::readRootComponent<Probe>(runtime, *def);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 2);
    EXPECT_EQ(probe->label, "root");
    EXPECT_TRUE(probe->target.isNull());  // no objects were built to point at
    EXPECT_EQ(runtime.registry().liveCount(), before);
    // Gun's root has a Probe only, so asking for another type gives nothing.
    EXPECT_FALSE(Instantiator::readRootComponent<Other>(runtime, *def));
}

TEST_F(TemplateLoaderTest, AScenesDialogNotShippedYetLeavesItsFieldEmpty) {
    write("Spark", kSpark);
    std::filesystem::create_directories(dir.path() / "scenes");
    std::ofstream(dir.path() / "scenes" / "Menu.json") << R"({"objects": [{"name": "Menu", "components": [
        {"type": "Probe", "spawn": "template:Ovenbird/DialogLater"},
        {"type": "Probe", "spawn": "template:Spark"}]}]})";
    // A broken template is still an error, in a scene as anywhere.
    write("Bad", R"({"components": [{"type": "Nope"}]})");
    std::ofstream(dir.path() / "scenes" / "BadMenu.json")
        << R"({"objects": [{"name": "Menu", "components": [{"type": "Probe", "spawn": "template:Bad"}]}]})";
    SceneLoader scenes(library);
    runtime.setSceneProvider(&scenes);

    // An absent template is an error inside a template file, but here it costs one log line and an
    // empty spawn; the scene still opens and the second Probe is wired.
    ASSERT_TRUE(runtime.openScene("Menu"));
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("scenes/Menu.json"), std::string::npos) << Log::lines()[0];
    EXPECT_NE(Log::lines()[0].find("\"Ovenbird/DialogLater\" is missing"), std::string::npos) << Log::lines()[0];
    auto probes = runtime.find("Menu")->getComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_FALSE(probes[0]->spawn.valid());
    EXPECT_TRUE(probes[1]->spawn.valid());
    // Bad exists but fails to load, which is not the same as being absent, so the scene is
    // refused.
    EXPECT_FALSE(runtime.openScene("BadMenu"));
}
