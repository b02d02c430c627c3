/*
 * Feeds a title page hand-picked frame times and watches the static LevelManager::isActive drop
 * while the page stands and return when it leaves.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiText.h"
#include "game/level/LevelManager.h"
#include "game/menus/PageManager.h"

using game::LevelManager;
using game::PageManager;

TEST(PageManager, TheTitlePageHoldsPlayInputForTwoSecondsThenLeaves) {
    engine::Runtime runtime;
    auto& page = runtime.createObject("MapTitlePage");
    auto& title = page.addComponent<PageManager>();
    title.text = &runtime.createObject("Text", &page).addComponent<engine::UiText>();
    title.setText("Metropolis");
    EXPECT_EQ(title.text->text(), "Metropolis");
    const engine::ObjectHandle handle = page.handle();
    LevelManager::isActive = true;
    runtime.frame(0.1f);  // the page starts
    EXPECT_FALSE(LevelManager::isActive);
    for (int i = 0; i < 19; ++i) runtime.frame(0.1f);  // 1.9 s of its wait
    EXPECT_FALSE(LevelManager::isActive);
    EXPECT_TRUE(runtime.get(handle));
    // 1.9 s plus 0.15 s passes the 2 s wait. Input returns in this frame; the page's removal is
    // checked a frame later, through its handle, as a reference would dangle.
    runtime.frame(0.15f);
    EXPECT_TRUE(LevelManager::isActive);
    runtime.frame(0.f);
    EXPECT_FALSE(runtime.get(handle));
}
