/*
 * Compares the text lookup with a hand-written table of ids, stored numbers and two translations,
 * choosing the language through environment variables. The fixture saves and clears four locale
 * variables, and a test sets the ones it needs before it calls getText(), which must follow them
 * at each call. Ids without a text have to give an empty optional and leave a line in the log.
 * Because the log is shared, the fixture empties it before and after a test, so that what a test
 * finds there comes from its own lookups.
 */
#include "game/localization/LanguageManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"

using game::LanguageManager;

namespace {

using LanguageID = LanguageManager::LanguageID;

// One expected entry. The texts are compared byte for byte, so line breaks and spaces count: "Fail
// Loading " ends in a space that belongs to the text. The numbers run from 1 to 106 without 44,
// 60, 81 and 82, and those four must stay without a text.
struct Row {
    LanguageID id;
    int32_t value;  // the number scene data stores, written out so a renumbered id is caught
    const char* english;
    const char* vietnamese;
};

// The whole vocabulary, copied from the table the game's texts are defined in.
const Row kTable[] = {
    {LanguageID::ACCIDENT, 1, "Accident", "Tai nạn"},
    {LanguageID::Added, 2, "Added", "Được Thêm"},
    {LanguageID::Best, 3, "Best", "Tốt Hơn"},
    {LanguageID::BOMB, 4, "Bomb", "Bom"},
    {LanguageID::Bonus, 5, "Bonus", "Thươ\u0309ng"},
    {LanguageID::BULLET, 6, "Bullet", "Đạn"},
    {LanguageID::BUY, 7, "Buy", "Mua"},
    {LanguageID::CALSUAL, 8, "Calsual", "Thông Thường"},
    {LanguageID::Claim, 9, "Claim", "Nhận"},
    {LanguageID::ClaimX2, 10, "Claim X2", "Nhận X2"},
    {LanguageID::Collect, 11, "Collect", "Lấy"},
    {LanguageID::CollectX2, 12, "Collect X2", "Lấy X2"},
    {LanguageID::Construction, 13, "Construction", "Công Trường"},
    {LanguageID::CowboyGang, 14, "Cowboy Gang", "Băng đảng cao bồi"},
    {LanguageID::DarkMines, 15, "Dark Mines", "Hầm mỏ tăm tối"},
    {LanguageID::DefeatEnemies, 16, "Defeat Enemies", "Đánh bại kẻ thù"},
    {LanguageID::DefeatEnemiesX, 17, "Defeat\nEnemies", "Đánh bại\nkẻ thù"},
    {LanguageID::ENTER, 18, "Enter", "Vào"},
    {LanguageID::EXITQUESTION, 19, "Do you want to exit?", "Bạn có muốn thoát khỏi ứng dụng?"},
    {LanguageID::FACTORY, 20, "Factory", "Nhà máy"},
    {LanguageID::FANTASTIC, 21, "FANTASTIC", "TUYỆT DIỆU"},
    {LanguageID::GameMusic, 22, "Game Music", "Âm Thanh"},
    {LanguageID::Get, 23, "Get", "Lấy"},
    {LanguageID::GOOD, 24, "Good", "Rất Tốt"},
    {LanguageID::Grenade, 25, "Grenade", "Lựu Đạn"},
    {LanguageID::HEADSHOT, 26, "Headshot", "Bắn vào đầu"},
    {LanguageID::Hostage, 27, "Hostage", "Con tin"},
    {LanguageID::Hostage_Rescued, 28, "Hostage Rescued", "Giải cứu con tin"},
    {LanguageID::Hostage_Rescued2, 29, "Hostage Rescued", "Con tin được giải cứu"},
    {LanguageID::LEADERBOARD, 30, "Leaderboard", "Bảng xếp hạng"},
    {LanguageID::Loading, 31, "Loading", "Đang tải"},
    {LanguageID::LoadFail, 32, "Fail Loading ", "Tải lỗi"},
    {LanguageID::Metropolis, 33, "Metropolis", "Thủ Đô"},
    {LanguageID::MISSION_COMPLETE, 34, "MISSION COMPLETE", "NHIỆM VỤ HOÀN THÀNH"},
    {LanguageID::MISSION_COMPLETE_X, 35, "MISSION\nCOMPLETE", "NHIỆM VỤ\nHOÀN THÀNH"},
    {LanguageID::MISSON, 36, "Misson", "Nhiệm Vụ"},
    {LanguageID::Money, 37, "Money", "Tiền"},
    {LanguageID::MORE_AT_FACTORY, 38, "Produce more bullets at the FACTORY", "Sản xuất nhiều đạn hơn tại NHÀ MÁY"},
    {LanguageID::New, 39, "New", "Mới"},
    {LanguageID::Open, 40, "Open", "Mở"},
    {LanguageID::pirates, 41, "Pirates", "Cướp biển"},
    {LanguageID::Rate, 42, "Rate Game", "Đánh giá"},
    {LanguageID::PLAY, 43, "Play", "Chơi"},
    {LanguageID::Rocket, 45, "Rocket", "Tên lửa"},
    {LanguageID::shadowninja, 46, "Shadow Of Ninja", "Cái bóng của Ninja"},
    {LanguageID::ShadyWorks, 47, "Shady Works", "Công trình mờ ám"},
    {LanguageID::SHOP, 48, "Shop", "Cửa hàng"},
    {LanguageID::SKYDEFEND, 49, "SKY DEFEND", "Bảo vệ bầu trời"},
    {LanguageID::SPYCITY, 50, "Spy City", "Thành phố Gián Điệp"},
    {LanguageID::Statistical, 52, "Statistical", "Thống kê"},
    {LanguageID::TARGET_ELIMIANTED, 53, "Target Eliminated", "Mục tiêu bị loại bỏ"},
    {LanguageID::TOTALACCIDENT, 54, "Total\nAccident", "Tổng số\ntai nạn"},
    {LanguageID::TOTALHEADSHOT, 55, "Total\nHeadshot", "Tổng số\nBắn vào đầu"},
    {LanguageID::TOTALKILL, 56, "TOTAL KILL", "Tổng số mục tiêu"},
    {LanguageID::ZombieZone, 57, "Zombie Zone", "Khu vực Zombie"},
    {LanguageID::Select, 58, "Select", "Chọn"},
    {LanguageID::Upgrade, 59, "Upgrade", "Nâng Cấp"},
    {LanguageID::Close, 61, "Close", "Đóng"},
    {LanguageID::Yes, 62, "Yes", "Có"},
    {LanguageID::No, 63, "No", "Không"},
    {LanguageID::NotEnoughMoney, 64, "Not enough Money!", "Không đủ tiền!"},
    {LanguageID::DoYouLikeThisGame, 65, "Do you like this Game?", "Bạn có thích trò chơi này không?"},
    {LanguageID::Like, 66, "Like", "Thích"},
    {LanguageID::NotNow, 67, "Not Now", "Không phải bây giờ"},
    {LanguageID::Enemies, 68, "Enemies", "Quân địch"},
    {LanguageID::Enemy, 69, "Enemy", "Quân địch"},
    {LanguageID::Halloween, 70, "Halloween", "Halloween"},
    {LanguageID::DeadZone, 71, "Dead Zone", "Vùng Nguy hiểm"},
    {LanguageID::WinterBase, 72, "Winter Base", "Căn cứ mùa đông"},
    {LanguageID::VikingTribe, 73, "Viking Tribe", "Bộ lạc Viking"},
    {LanguageID::ClownsClub, 74, "Clowns Club", "Câu lạc bộ những chú hề"},
    {LanguageID::LostClowns, 75, "Lost Clowns", "Chú hề lạc lối"},
    {LanguageID::Warrior, 76, "Warrior", "Chiến binh"},
    {LanguageID::WarriorCastle, 77, "Warrior Castle", "Lâu đài chiến binh"},
    {LanguageID::Battle, 78, "Battle", "Trận chiến"},
    {LanguageID::Go, 79, "Go", "Đi"},
    {LanguageID::DissipatedGang, 80, "Dissipated Gang", "Băng đảng chơi bời"},
    {LanguageID::Congratulations, 83, "Congratulations", "Chúc Mừng"},
    {LanguageID::End_of_Levels, 84, "End of Levels, New levels are coming soon !!!", "Kết thúc cấp độ, cấp độ mới sẽ đến sớm !!!"},
    {LanguageID::Excellent_Players, 85, "Excellent Players", "Người chơi xuất sắc"},
    // Value 51 is ours to name: a capitalised title.
    {LanguageID::STAGE_CLEAR, 51, "STAGE CLEAR", "HOÀN THÀNH MÀN CHƠI"},
    // Ours too, past the table's end: the weapon dialog's title and gun row, the settings' switch.
    {LanguageID::Weapon, 86, "Weapon", "Vũ khí"},
    {LanguageID::Gun, 87, "Gun", "Súng"},
    {LanguageID::SlowMotion, 88, "Slow Motion", "Quay chậm"},
    {LanguageID::StatKills, 89, "Total kills", "Tổng số hạ gục"},
    {LanguageID::StatHeadshots, 90, "Headshots", "Bắn vào đầu"},
    {LanguageID::StatAccidents, 91, "Accidents", "Tai nạn"},
    {LanguageID::StatBombs, 92, "Bombs", "Bom"},
    {LanguageID::StatBullets, 93, "Bullets", "Đạn"},
    {LanguageID::StatHostages, 94, "Hostages rescued", "Con tin được cứu"},
    {LanguageID::StatMen, 95, "Men rescued", "Nam được cứu"},
    {LanguageID::StatWomen, 96, "Women rescued", "Nữ được cứu"},
    {LanguageID::StatGrenades, 97, "Grenades", "Lựu đạn"},
    {LanguageID::StatRockets, 98, "Rockets", "Tên lửa"},
    {LanguageID::StatStars, 99, "Stars", "Sao"},
    {LanguageID::StatMissions, 100, "Missions won", "Nhiệm vụ đã thắng"},
    {LanguageID::StatSkyBest, 101, "Sky Defend best", "Kỷ lục bầu trời"},
    {LanguageID::RankCasual, 102, "CASUAL", "THƯỜNG"},
    {LanguageID::RankMission, 103, "MISSION", "NHIỆM VỤ"},
    {LanguageID::RankSky, 104, "SKY", "BẦU TRỜI"},
    {LanguageID::RankHostage, 105, "HOSTAGE", "CON TIN"},
    {LanguageID::RankAll, 106, "ALL", "TẤT CẢ"},
};

// Puts the locale variables in a known state for each test and restores them afterwards.
class LanguageManagerTest : public ::testing::Test {
protected:
    // Position i here belongs to saved_[i], so a name added to this list needs a larger saved_ as
    // well.
    static constexpr std::array<const char*, 4> kNames{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (size_t i = 0; i < kNames.size(); ++i) {
            const char* value = std::getenv(kNames[i]);
            // The value is copied into a string before the variable is removed, because the
            // pointer from getenv() may no longer hold after a change to the environment. A
            // variable that was not set becomes nullopt, which keeps it apart from one set to an
            // empty text.
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(kNames[i]);
        }
        engine::Log::setEcho(false);
        // A test that expects no log lines at all would otherwise fail on what an earlier test
        // left behind.
        engine::Log::clear();
    }
    void TearDown() override {
        for (size_t i = 0; i < kNames.size(); ++i) {
            // The last argument, 1, lets the saved value replace one that the test set; with 0 the
            // test's value would stay. A variable that did not exist before is removed again, so a
            // LANGUAGE or LC_ALL from one test cannot decide the language in the next.
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
        engine::Log::clear();
        engine::Log::setEcho(true);
    }

    // LANG alone decides, as on a desktop without finer settings; nullptr clears it.
    static void setSystemLocale(const char* lang) {
        // All four go first, because LANGUAGE, LC_ALL and LC_MESSAGES rank above LANG and a value
        // left by an earlier loop pass would hide the one set here.
        for (const char* name : kNames) unsetenv(name);
        // setenv() needs a string, so nullptr stops here and leaves the system with no locale
        // variable from this list.
        if (lang) setenv("LANG", lang, 1);
    }

    // Filled by SetUp() and read by TearDown(); nullopt means that the variable was not set before
    // the test.
    std::array<std::optional<std::string>, 4> saved_;
};

// Searches by the written number and not by the enum constant, so the sweep over unlisted values
// still works from the table if an id gets another number in the header.
bool isListed(int32_t value) {
    return std::any_of(std::begin(kTable), std::end(kTable),
                       [value](const Row& row) { return row.value == value; });
}

TEST_F(LanguageManagerTest, EveryIdHasItsValueAndBothTexts) {
    for (const Row& row : kTable) {
        // Names the row's number in a failure message, since the checks below look the same for
        // each row.
        SCOPED_TRACE(row.value);
        EXPECT_EQ(static_cast<int32_t>(row.id), row.value);

        setSystemLocale("vi_VN.UTF-8");
        // An id that has lost its text gives an empty optional, which equals no string, so a
        // missing entry fails here just as a wrong text does.
        EXPECT_EQ(LanguageManager::getText(row.id), std::optional<std::string>(row.vietnamese));
        setSystemLocale("en_US.UTF-8");
        EXPECT_EQ(LanguageManager::getText(row.id), std::optional<std::string>(row.english));
    }
    // A lookup that finds its text must be silent. SetUp() emptied the log, so a line here would
    // come from one of the lookups above.
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(LanguageManagerTest, VietnameseOnlyOnAVietnameseSystem) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        bool vietnamese;
    };
    // In the last two rows LANGUAGE outranks LANG. "vi:en" is a list whose first entry wins over
    // the French LANG, and "de" wins over the Vietnamese LANG but has no column of its own, so the
    // English text is given.
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", false},  // French: the English column
        {nullptr, nullptr, "vi_VN.UTF-8", true},
        {nullptr, nullptr, nullptr, false},        // unset
        {nullptr, "C", "vi_VN.UTF-8", true},       // C names no language: LANG decides
        {"vi:en", nullptr, "fr_FR.UTF-8", true},
        {"de", nullptr, "vi_VN.UTF-8", false},
    };
    for (const Case& c : cases) {
        // A std::string cannot be built from a null pointer, so an unset variable is shown as "-".
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.lcAll ? c.lcAll : "-") +
                     " " + (c.lang ? c.lang : "-"));
        // This has to come before the two setenv() calls below, as it clears all four variables
        // and would wipe out LANGUAGE and LC_ALL again.
        setSystemLocale(c.lang);
        if (c.language) setenv("LANGUAGE", c.language, 1);
        if (c.lcAll) setenv("LC_ALL", c.lcAll, 1);
        EXPECT_EQ(LanguageManager::getText(LanguageID::ACCIDENT), c.vietnamese ? "Tai nạn" : "Accident");
        EXPECT_EQ(LanguageManager::getText(LanguageID::MISSON), c.vietnamese ? "Nhiệm Vụ" : "Misson");
    }
}

// Switches there and back within one test, so a language kept from the first lookup would fail at
// the second.
TEST_F(LanguageManagerTest, LanguageIsReadAtEveryLookup) {
    setSystemLocale("vi_VN.UTF-8");
    EXPECT_EQ(LanguageManager::getText(LanguageID::Money), "Tiền");
    setSystemLocale("fr_FR.UTF-8");
    EXPECT_EQ(LanguageManager::getText(LanguageID::Money), "Money");
    // The bare code, without a country or an encoding, must be enough to select Vietnamese.
    setSystemLocale("vi");
    EXPECT_EQ(LanguageManager::getText(LanguageID::Money), "Tiền");
}

TEST_F(LanguageManagerTest, ValuesWithoutTextGiveNull) {
    // 0 and 107 lie just outside the table, 44, 60, 81 and 82 are its gaps, and the two limits
    // show that extreme numbers are turned away like the others.
    const int32_t named[] = {0, 44, 60, 81, 82, 107, -1, INT32_MIN, INT32_MAX};
    // Both languages are swept, since a stray text might exist in only one of the two columns.
    for (const char* lang : {"vi_VN.UTF-8", "en_US.UTF-8"}) {
        setSystemLocale(lang);
        for (int32_t value : named) {
            EXPECT_EQ(LanguageManager::getText(static_cast<LanguageID>(value)), std::nullopt) << value;
        }
        // Every unlisted number around the table, so a stray case label is caught too.
        for (int32_t value = -20; value <= 200; ++value) {
            // From -20 to 200 there are 221 numbers, of which the table lists 102, so 119 are
            // checked in each language.
            if (isListed(value)) continue;
            EXPECT_EQ(LanguageManager::getText(static_cast<LanguageID>(value)), std::nullopt) << value;
        }
    }
    // The line carries the number that was asked for, negative ones included. The log is not
    // emptied between the two languages, so this does not tell which of them wrote it.
    EXPECT_TRUE(engine::Log::contains("LanguageManager: no text for id 44"));
    EXPECT_TRUE(engine::Log::contains("LanguageManager: no text for id -1"));
}

// The two texts are equal, so this cannot show which language was chosen; it shows that the id has
// an entry under both and is not taken for untranslated.
TEST_F(LanguageManagerTest, HalloweenIsTheSameInBothLanguages) {
    setSystemLocale("vi_VN.UTF-8");
    EXPECT_EQ(LanguageManager::getText(LanguageID::Halloween), "Halloween");
    setSystemLocale("fr_FR.UTF-8");
    EXPECT_EQ(LanguageManager::getText(LanguageID::Halloween), "Halloween");
}

TEST_F(LanguageManagerTest, VietnameseBonusKeepsTheCombiningHook) {
    setSystemLocale("vi_VN.UTF-8");
    const std::optional<std::string> bonus = LanguageManager::getText(LanguageID::Bonus);
    // U+01B0 U+01A1 U+0309: ư, ơ, then the hook above as its own code point.
    EXPECT_EQ(bonus, "Th\xC6\xB0\xC6\xA1\xCC\x89ng");
    // The same word with the precomposed ở (U+1EDF) is a different string.
    EXPECT_NE(bonus, "Th\xC6\xB0\xE1\xBB\x9Fng");
}

}  // namespace
