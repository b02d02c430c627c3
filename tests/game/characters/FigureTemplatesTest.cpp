#include <cmath>
#include <map>

#include "engine/physics/HingeJoint2D.h"
#include "game/characters/BodyAccess.h"
#include "game/characters/BodyControler.h"
#include "game/characters/Enemy.h"
#include "game/characters/ImpactForceTriger.h"
#include "tests/game/characters/FigureFixture.h"

using namespace chartest;
using game::Enemy;

namespace {

class FigureTemplatesTest : public FigureTest {};

struct Anchor {
    engine::HingeJoint2D* hinge;
    engine::Vec2 connectedLocal;  // the anchor in the connected part's space, when joined
};

std::vector<Anchor> anchorsOf(engine::GameObject& figure) {
    std::vector<Anchor> out;
    for (auto* h : figure.getComponentsInChildren<engine::HingeJoint2D>()) {
        engine::RigidBody2D* other = h->getConnectedBody();
        if (!other) continue;
        engine::Vec2 world = h->transform().transformPoint(h->anchor);
        out.push_back({h, other->transform().inverseTransformPoint(world)});
    }
    return out;
}

// How far apart the two sides of the worst hinge are, in world units.
float worstGap(const std::vector<Anchor>& anchors) {
    float worst = 0.f;
    for (const Anchor& a : anchors) {
        if (!a.hinge->enabled()) continue;
        engine::Vec2 mine = a.hinge->transform().transformPoint(a.hinge->anchor);
        engine::Vec2 theirs = a.hinge->getConnectedBody()->transform().transformPoint(a.connectedLocal);
        worst = std::max(worst, engine::Vec2::distance(mine, theirs));
    }
    return worst;
}

}  // namespace

// Every shipped template loads without an error and builds; figures carry what the bullet,
// the blades and the level expect of them.
TEST_F(FigureTemplatesTest, EveryShippedTemplateLoadsAndBuilds) {
    auto names = library.listTemplates();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::Log::clear();
        auto def = library.load(loadName(name));
        ASSERT_TRUE(def) << (engine::Log::lines().empty() ? "" : engine::Log::lines().front());
        engine::GameObject* copy = engine::Instantiator::instantiate(runtime, *def);
        ASSERT_TRUE(copy);
        frames(3);
        for (const std::string& line : engine::Log::lines()) ADD_FAILURE() << line;

        if (Enemy* e = copy->getComponent<Enemy>()) {
            EXPECT_TRUE(copy->compareTag("Evil") || copy->compareTag("hostage") || copy->compareTag("Player"));
            EXPECT_TRUE(copy->getComponent<game::BodyControler>());
            engine::GameObject* body = runtime.get(e->body);
            engine::GameObject* head = runtime.get(e->Head);
            ASSERT_TRUE(body && head);
            EXPECT_EQ(body->name(), "Body");  // destroy zones look for the trunk by name
            EXPECT_EQ(body->tag(), "enemy");
            EXPECT_EQ(head->tag(), "headshot");
            ASSERT_TRUE(head->getComponent<game::BodyAccess>());
            EXPECT_EQ(head->getComponent<game::BodyAccess>()->enemy.get(), e);
            EXPECT_TRUE(e->eye && e->mouth && e->blood.valid() && e->headshotPrelad.valid());
            int parts = 0;
            for (size_t i = 0; i < copy->childCount(); ++i) {
                engine::GameObject* part = copy->child(i);
                if (!part->getComponent<engine::RigidBody2D>()) continue;
                if (part->compareTag("enemy") || part->compareTag("headshot")) {
                    ++parts;
                    ASSERT_TRUE(part->getComponent<game::ImpactForceTriger>()) << part->name();
                    EXPECT_EQ(part->getComponent<game::ImpactForceTriger>()->enemy.get(), e);
                } else {
                    EXPECT_TRUE(part->compareTag("phukien") || part->compareTag("phukien_head")) << part->name();
                }
            }
            EXPECT_EQ(parts, 10);  // trunk, head, two arms and two legs of two pieces each
        }
        runtime.destroyNow(*copy);
    }
}

// Each figure kind stands where it is placed, then, turned loose, falls onto the ground as
// a rag doll whose joints hold and whose parts stay finite and near.
TEST_F(FigureTemplatesTest, FiguresStandThenFallAsRagDollsWithoutComingApart) {
    struct Case {
        const char* name;
        bool mirrored;  // levels turn figures to face the other way with a scale of -1
    };
    for (const Case& c : {Case{"Enemy", false}, Case{"EnemyZombie", false}, Case{"EnemySkeletonHelmet", false},
                          Case{"EnemyWomen", false}, Case{"HostageMen", false}, Case{"HostageWomen", false},
                          Case{"PlayerWorker", false}, Case{"EnemyVest", false}, Case{"EnemyHelmet", true}}) {
        const char* name = c.name;
        SCOPED_TRACE(std::string(name) + (c.mirrored ? " mirrored" : ""));
        engine::GameObject& floor = ground({0.f, -1.f}, {12.f, 0.4f});
        // The feet are 0.83 below the figure's origin: it stands on the floor's top at -0.8.
        engine::GameObject* figure = spawn(name, {0.f, 0.04f, 0.f});
        ASSERT_TRUE(figure);
        if (c.mirrored) figure->transform().setLocalScale({-1.f, 1.f, 1.f});
        frames(2);
        auto anchors = anchorsOf(*figure);
        ASSERT_GE(anchors.size(), 9u);
        std::map<std::string, engine::Vec3> start;
        for (size_t i = 0; i < figure->childCount(); ++i)
            start[figure->child(i)->name()] = figure->child(i)->transform().position();

        seconds(1.f);
        for (size_t i = 0; i < figure->childCount(); ++i) {
            engine::GameObject* part = figure->child(i);
            EXPECT_EQ(part->transform().position(), start[part->name()]) << part->name() << " moved while standing";
        }

        figure->getComponent<game::BodyControler>()->setBodyToDynamic();
        float worst = 0.f;
        for (int f = 0; f < 180; ++f) {
            frames(1);
            worst = std::max(worst, worstGap(anchors));
        }
        EXPECT_LT(worst, 0.06f);
        for (auto* rb : figure->getComponentsInChildren<engine::RigidBody2D>()) {
            engine::Vec3 p = rb->transform().position();
            ASSERT_TRUE(p.isFinite()) << rb->gameObject().name();
            EXPECT_GT(p.y, -1.f) << rb->gameObject().name() << " went through the floor";
            EXPECT_LT(std::fabs(p.x), 2.5f) << rb->gameObject().name() << " flew off";
            if (rb->gameObject().compareTag("enemy") || rb->gameObject().compareTag("headshot")) {
                EXPECT_LT(rb->velocity().length(), 1.f) << rb->gameObject().name() << " still moving";
            }
        }
        // It fell: the head ends lower than it stood.
        engine::GameObject* head = figure->find("Head");
        EXPECT_LT(head->transform().position().y, start["Head"].y - 0.3f);
        runtime.destroyNow(*figure);
        runtime.destroyNow(floor);
    }
}
