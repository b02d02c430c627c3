/*
 * Turns a numeric text id into the words to show, in Vietnamese or English. getText switches on
 * the id and calls the one TXT_ function for it; that function hands its two wordings to pick,
 * which reads the system language and returns one of them. No state is kept between calls, so
 * lookups need no setup and no order. A new text needs an enumerator with an unused number, a
 * private declaration, a case in the switch and a definition that calls pick.
 */
#include "game/localization/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"

namespace game {

// The enum has a fixed int32_t base, so a number cast from scene data is a legal LanguageID even
// when no enumerator has it. The switch has no default: such a value drops out of the bottom to
// the log line, and compilers that check enum switches can still warn when a new enumerator has no
// case.
std::optional<std::string> LanguageManager::getText(LanguageID languageID) {
    switch (languageID) {
        // The path for id 1: this case calls TXT_ACCIDENT, which passes "Accident" and "Tai nạn"
        // to pick, and the chosen string is wrapped in the optional. Only the selected text is
        // built.
        case LanguageID::ACCIDENT: return TXT_ACCIDENT();
        case LanguageID::Added: return TXT_Added();
        case LanguageID::Best: return TXT_Best();
        case LanguageID::BOMB: return TXT_BOMB();
        case LanguageID::Bonus: return TXT_Bonus();
        case LanguageID::BULLET: return TXT_BULLET();
        case LanguageID::BUY: return TXT_BUY();
        case LanguageID::CALSUAL: return TXT_CALSUAL();
        case LanguageID::Claim: return TXT_Claim();
        case LanguageID::ClaimX2: return TXT_ClaimX2();
        case LanguageID::Collect: return TXT_Collect();
        case LanguageID::CollectX2: return TXT_CollectX2();
        case LanguageID::Construction: return TXT_Construction();
        case LanguageID::CowboyGang: return TXT_CowboyGang();
        case LanguageID::DarkMines: return TXT_DarkMines();
        case LanguageID::DefeatEnemies: return TXT_DefeatEnemies();
        // The X variant is the same phrase with a line break in it, for labels that show it on two
        // lines.
        case LanguageID::DefeatEnemiesX: return TXT_DefeatEnemiesX();
        case LanguageID::ENTER: return TXT_ENTER();
        case LanguageID::EXITQUESTION: return TXT_EXITQUESTION();
        case LanguageID::FACTORY: return TXT_FACTORY();
        case LanguageID::FANTASTIC: return TXT_FANTASTIC();
        case LanguageID::GameMusic: return TXT_GameMusic();
        case LanguageID::Get: return TXT_Get();
        case LanguageID::GOOD: return TXT_GOOD();
        case LanguageID::Grenade: return TXT_Grenade();
        case LanguageID::HEADSHOT: return TXT_HEADSHOT();
        case LanguageID::Hostage: return TXT_Hostage();
        case LanguageID::Hostage_Rescued: return TXT_Hostage_Rescued();
        // In English this id reads the same as Hostage_Rescued, but the Vietnamese wordings
        // differ, so the two ids are not interchangeable.
        case LanguageID::Hostage_Rescued2: return TXT_Hostage_Rescued2();
        case LanguageID::LEADERBOARD: return TXT_LEADERBOARD();
        case LanguageID::Loading: return TXT_Loading();
        case LanguageID::LoadFail: return TXT_LoadFail();
        case LanguageID::Metropolis: return TXT_Metropolis();
        case LanguageID::MISSION_COMPLETE: return TXT_MISSION_COMPLETE();
        case LanguageID::MISSION_COMPLETE_X: return TXT_MISSION_COMPLETE_X();
        case LanguageID::MISSON: return TXT_MISSON();
        case LanguageID::Money: return TXT_Money();
        case LanguageID::MORE_AT_FACTORY: return TXT_MORE_AT_FACTORY();
        case LanguageID::New: return TXT_New();
        case LanguageID::Open: return TXT_Open();
        case LanguageID::pirates: return TXT_pirates();
        case LanguageID::Rate: return TXT_Rate();
        case LanguageID::PLAY: return TXT_PLAY();
        // Number 44 has no enumerator between PLAY (43) and Rocket (45), so a lookup of 44 matches
        // no case, logs "LanguageManager: no text for id 44" and returns nullopt.
        case LanguageID::Rocket: return TXT_Rocket();
        case LanguageID::shadowninja: return TXT_shadowninja();
        case LanguageID::ShadyWorks: return TXT_ShadyWorks();
        case LanguageID::SHOP: return TXT_SHOP();
        case LanguageID::SKYDEFEND: return TXT_SKYDEFEND();
        case LanguageID::SPYCITY: return TXT_SPYCITY();
        case LanguageID::STAGE_CLEAR: return TXT_STAGE_CLEAR();
        case LanguageID::Statistical: return TXT_Statistical();
        case LanguageID::TARGET_ELIMIANTED: return TXT_TARGET_ELIMIANTED();
        case LanguageID::TOTALACCIDENT: return TXT_TOTALACCIDENT();
        case LanguageID::TOTALHEADSHOT: return TXT_TOTALHEADSHOT();
        case LanguageID::TOTALKILL: return TXT_TOTALKILL();
        case LanguageID::ZombieZone: return TXT_ZombieZone();
        case LanguageID::Select: return TXT_Select();
        case LanguageID::Upgrade: return TXT_Upgrade();
        // The numbers go from Upgrade (59) to Close (61); 60 has no text.
        case LanguageID::Close: return TXT_Close();
        case LanguageID::Yes: return TXT_Yes();
        case LanguageID::No: return TXT_No();
        case LanguageID::NotEnoughMoney: return TXT_NotEnoughMoney();
        case LanguageID::DoYouLikeThisGame: return TXT_DoYouLikeThisGame();
        case LanguageID::Like: return TXT_Like();
        case LanguageID::NotNow: return TXT_NotNow();
        case LanguageID::Enemies: return TXT_Enemies();
        case LanguageID::Enemy: return TXT_Enemy();
        case LanguageID::Halloween: return TXT_Halloween();
        case LanguageID::DeadZone: return TXT_DeadZone();
        case LanguageID::WinterBase: return TXT_WinterBase();
        case LanguageID::VikingTribe: return TXT_VikingTribe();
        case LanguageID::ClownsClub: return TXT_ClownsClub();
        case LanguageID::LostClowns: return TXT_LostClowns();
        case LanguageID::Warrior: return TXT_Warrior();
        case LanguageID::WarriorCastle: return TXT_WarriorCastle();
        case LanguageID::Battle: return TXT_Battle();
        case LanguageID::Go: return TXT_Go();
        case LanguageID::DissipatedGang: return TXT_DissipatedGang();
        // 81 and 82 are unassigned, so the numbers continue at 83 after DissipatedGang (80).
        case LanguageID::Congratulations: return TXT_Congratulations();
        case LanguageID::End_of_Levels: return TXT_End_of_Levels();
        case LanguageID::Excellent_Players: return TXT_Excellent_Players();
        case LanguageID::Weapon: return TXT_Weapon();
        case LanguageID::Gun: return TXT_Gun();
        case LanguageID::SlowMotion: return TXT_SlowMotion();
        // The Stat ids have texts of their own instead of reusing Headshot, Bomb or Bullet,
        // because the English rows need plurals such as "Bombs".
        case LanguageID::StatKills: return TXT_StatKills();
        case LanguageID::StatHeadshots: return TXT_StatHeadshots();
        case LanguageID::StatAccidents: return TXT_StatAccidents();
        case LanguageID::StatBombs: return TXT_StatBombs();
        case LanguageID::StatBullets: return TXT_StatBullets();
        case LanguageID::StatHostages: return TXT_StatHostages();
        case LanguageID::StatMen: return TXT_StatMen();
        case LanguageID::StatWomen: return TXT_StatWomen();
        case LanguageID::StatGrenades: return TXT_StatGrenades();
        case LanguageID::StatRockets: return TXT_StatRockets();
        case LanguageID::StatStars: return TXT_StatStars();
        case LanguageID::StatMissions: return TXT_StatMissions();
        case LanguageID::StatSkyBest: return TXT_StatSkyBest();
        // The Rank ids are written in capitals in the table, since nothing on this path changes
        // letter case.
        case LanguageID::RankCasual: return TXT_RankCasual();
        case LanguageID::RankMission: return TXT_RankMission();
        case LanguageID::RankSky: return TXT_RankSky();
        case LanguageID::RankHostage: return TXT_RankHostage();
        case LanguageID::RankAll: return TXT_RankAll();
    }
    // Reaching here means scene data or code holds a number the table has no text for.
    engine::Log::line("LanguageManager: no text for id " +
                      std::to_string(static_cast<int32_t>(languageID)));
    // nullopt keeps "no such text" apart from a real string, so a caller can leave its label alone
    // instead of blanking it. The log line is written at every failed lookup, not just the first
    // one for an id.
    return std::nullopt;
}

// Both arguments must be non-null, since a std::string can't be built from a null pointer; the
// callers here pass literals. The result is a fresh string that belongs to the caller and stays
// the same if the system language changes later.
std::string LanguageManager::pick(const char* english, const char* vietnamese) {
    // The comparison is with the exact code "vi". Any other value, an empty one included, gives
    // the English text, so English is the fallback and not a language that is tested for.
    return engine::SystemLanguage::current() == "vi" ? vietnamese : english;
}

// Texts are exact, letter for letter; "\n" is a line break the labels honour. Vietnamese is
// precomposed (NFC) except Bonus, whose hook above is the separate combining mark U+0309.
std::string LanguageManager::TXT_ACCIDENT() { return pick("Accident", "Tai nạn"); }
// The definitions follow the order of the cases in getText, which makes it easy to check one list
// against the other.
std::string LanguageManager::TXT_Added() { return pick("Added", "Được Thêm"); }
std::string LanguageManager::TXT_Best() { return pick("Best", "Tốt Hơn"); }
std::string LanguageManager::TXT_BOMB() { return pick("Bomb", "Bom"); }
std::string LanguageManager::TXT_Bonus() { return pick("Bonus", "Thươ\u0309ng"); }
std::string LanguageManager::TXT_BULLET() { return pick("Bullet", "Đạn"); }
std::string LanguageManager::TXT_BUY() { return pick("Buy", "Mua"); }
std::string LanguageManager::TXT_CALSUAL() { return pick("Calsual", "Thông Thường"); }
std::string LanguageManager::TXT_Claim() { return pick("Claim", "Nhận"); }
// "X2" is literal text in both languages, not a placeholder that a caller fills in.
std::string LanguageManager::TXT_ClaimX2() { return pick("Claim X2", "Nhận X2"); }
std::string LanguageManager::TXT_Collect() { return pick("Collect", "Lấy"); }
std::string LanguageManager::TXT_CollectX2() { return pick("Collect X2", "Lấy X2"); }
std::string LanguageManager::TXT_Construction() { return pick("Construction", "Công Trường"); }
std::string LanguageManager::TXT_CowboyGang() { return pick("Cowboy Gang", "Băng đảng cao bồi"); }
std::string LanguageManager::TXT_DarkMines() { return pick("Dark Mines", "Hầm mỏ tăm tối"); }
std::string LanguageManager::TXT_DefeatEnemies() { return pick("Defeat Enemies", "Đánh bại kẻ thù"); }
// Both languages carry one break, so the label has two lines whichever is picked: "Defeat" over
// "Enemies", "Đánh bại" over "kẻ thù".
std::string LanguageManager::TXT_DefeatEnemiesX() { return pick("Defeat\nEnemies", "Đánh bại\nkẻ thù"); }
std::string LanguageManager::TXT_ENTER() { return pick("Enter", "Vào"); }
// The Vietnamese question is clearly longer than the English one, so check a layout change against
// both.
std::string LanguageManager::TXT_EXITQUESTION() { return pick("Do you want to exit?", "Bạn có muốn thoát khỏi ứng dụng?"); }
std::string LanguageManager::TXT_FACTORY() { return pick("Factory", "Nhà máy"); }
// Capitals are part of the literal; pick returns the text as written.
std::string LanguageManager::TXT_FANTASTIC() { return pick("FANTASTIC", "TUYỆT DIỆU"); }
std::string LanguageManager::TXT_GameMusic() { return pick("Game Music", "Âm Thanh"); }
// Get and Collect share the Vietnamese "Lấy", so a displayed text can't be traced back to a single
// id.
std::string LanguageManager::TXT_Get() { return pick("Get", "Lấy"); }
std::string LanguageManager::TXT_GOOD() { return pick("Good", "Rất Tốt"); }
std::string LanguageManager::TXT_Grenade() { return pick("Grenade", "Lựu Đạn"); }
std::string LanguageManager::TXT_HEADSHOT() { return pick("Headshot", "Bắn vào đầu"); }
std::string LanguageManager::TXT_Hostage() { return pick("Hostage", "Con tin"); }
std::string LanguageManager::TXT_Hostage_Rescued() { return pick("Hostage Rescued", "Giải cứu con tin"); }
// The Vietnamese here says that the hostage has been rescued, while Hostage_Rescued names the act
// of rescuing.
std::string LanguageManager::TXT_Hostage_Rescued2() { return pick("Hostage Rescued", "Con tin được giải cứu"); }
std::string LanguageManager::TXT_LEADERBOARD() { return pick("Leaderboard", "Bảng xếp hạng"); }
std::string LanguageManager::TXT_Loading() { return pick("Loading", "Đang tải"); }
// The trailing space belongs to the English text and reaches the label, as pick does not trim.
std::string LanguageManager::TXT_LoadFail() { return pick("Fail Loading ", "Tải lỗi"); }
std::string LanguageManager::TXT_Metropolis() { return pick("Metropolis", "Thủ Đô"); }
std::string LanguageManager::TXT_MISSION_COMPLETE() { return pick("MISSION COMPLETE", "NHIỆM VỤ HOÀN THÀNH"); }
// The same words as MISSION_COMPLETE, broken once in each language; a change of wording has to be
// made in both.
std::string LanguageManager::TXT_MISSION_COMPLETE_X() { return pick("MISSION\nCOMPLETE", "NHIỆM VỤ\nHOÀN THÀNH"); }
std::string LanguageManager::TXT_MISSON() { return pick("Misson", "Nhiệm Vụ"); }
std::string LanguageManager::TXT_Money() { return pick("Money", "Tiền"); }
// The factory's name is written out here in capitals and not taken from TXT_FACTORY, so renaming
// the factory means editing both texts.
std::string LanguageManager::TXT_MORE_AT_FACTORY() { return pick("Produce more bullets at the FACTORY", "Sản xuất nhiều đạn hơn tại NHÀ MÁY"); }
std::string LanguageManager::TXT_New() { return pick("New", "Mới"); }
std::string LanguageManager::TXT_Open() { return pick("Open", "Mở"); }
std::string LanguageManager::TXT_pirates() { return pick("Pirates", "Cướp biển"); }
std::string LanguageManager::TXT_Rate() { return pick("Rate Game", "Đánh giá"); }
std::string LanguageManager::TXT_PLAY() { return pick("Play", "Chơi"); }
std::string LanguageManager::TXT_Rocket() { return pick("Rocket", "Tên lửa"); }
std::string LanguageManager::TXT_shadowninja() { return pick("Shadow Of Ninja", "Cái bóng của Ninja"); }
std::string LanguageManager::TXT_ShadyWorks() { return pick("Shady Works", "Công trình mờ ám"); }
std::string LanguageManager::TXT_SHOP() { return pick("Shop", "Cửa hàng"); }
// Only the English is in capitals; a label that needs both languages to look alike has to convert
// the case itself.
std::string LanguageManager::TXT_SKYDEFEND() { return pick("SKY DEFEND", "Bảo vệ bầu trời"); }
std::string LanguageManager::TXT_SPYCITY() { return pick("Spy City", "Thành phố Gián Điệp"); }
std::string LanguageManager::TXT_STAGE_CLEAR() { return pick("STAGE CLEAR", "HOÀN THÀNH MÀN CHƠI"); }
std::string LanguageManager::TXT_Statistical() { return pick("Statistical", "Thống kê"); }
std::string LanguageManager::TXT_TARGET_ELIMIANTED() { return pick("Target Eliminated", "Mục tiêu bị loại bỏ"); }
std::string LanguageManager::TXT_TOTALACCIDENT() { return pick("Total\nAccident", "Tổng số\ntai nạn"); }
// Like TOTALACCIDENT, this puts the word for the total on the first line and the thing counted on
// the second.
std::string LanguageManager::TXT_TOTALHEADSHOT() { return pick("Total\nHeadshot", "Tổng số\nBắn vào đầu"); }
// Unlike the two totals above, this one has no break and stays on one line unless the label wraps
// it.
std::string LanguageManager::TXT_TOTALKILL() { return pick("TOTAL KILL", "Tổng số mục tiêu"); }
std::string LanguageManager::TXT_ZombieZone() { return pick("Zombie Zone", "Khu vực Zombie"); }
std::string LanguageManager::TXT_Select() { return pick("Select", "Chọn"); }
std::string LanguageManager::TXT_Upgrade() { return pick("Upgrade", "Nâng Cấp"); }
std::string LanguageManager::TXT_Close() { return pick("Close", "Đóng"); }
std::string LanguageManager::TXT_Yes() { return pick("Yes", "Có"); }
std::string LanguageManager::TXT_No() { return pick("No", "Không"); }
std::string LanguageManager::TXT_NotEnoughMoney() { return pick("Not enough Money!", "Không đủ tiền!"); }
std::string LanguageManager::TXT_DoYouLikeThisGame() { return pick("Do you like this Game?", "Bạn có thích trò chơi này không?"); }
std::string LanguageManager::TXT_Like() { return pick("Like", "Thích"); }
std::string LanguageManager::TXT_NotNow() { return pick("Not Now", "Không phải bây giờ"); }
std::string LanguageManager::TXT_Enemies() { return pick("Enemies", "Quân địch"); }
// Vietnamese uses one wording for singular and plural here, so choosing between Enemy and Enemies
// by count shows only in English.
std::string LanguageManager::TXT_Enemy() { return pick("Enemy", "Quân địch"); }
// The word is the same in both languages but still goes through pick, which keeps the definitions
// uniform.
std::string LanguageManager::TXT_Halloween() { return pick("Halloween", "Halloween"); }
std::string LanguageManager::TXT_DeadZone() { return pick("Dead Zone", "Vùng Nguy hiểm"); }
std::string LanguageManager::TXT_WinterBase() { return pick("Winter Base", "Căn cứ mùa đông"); }
std::string LanguageManager::TXT_VikingTribe() { return pick("Viking Tribe", "Bộ lạc Viking"); }
std::string LanguageManager::TXT_ClownsClub() { return pick("Clowns Club", "Câu lạc bộ những chú hề"); }
std::string LanguageManager::TXT_LostClowns() { return pick("Lost Clowns", "Chú hề lạc lối"); }
std::string LanguageManager::TXT_Warrior() { return pick("Warrior", "Chiến binh"); }
std::string LanguageManager::TXT_WarriorCastle() { return pick("Warrior Castle", "Lâu đài chiến binh"); }
std::string LanguageManager::TXT_Battle() { return pick("Battle", "Trận chiến"); }
std::string LanguageManager::TXT_Go() { return pick("Go", "Đi"); }
std::string LanguageManager::TXT_DissipatedGang() { return pick("Dissipated Gang", "Băng đảng chơi bời"); }
std::string LanguageManager::TXT_Congratulations() { return pick("Congratulations", "Chúc Mừng"); }
// The longest English text in the table, with no break of its own, so fitting it on screen is left
// to the label.
std::string LanguageManager::TXT_End_of_Levels() { return pick("End of Levels, New levels are coming soon !!!", "Kết thúc cấp độ, cấp độ mới sẽ đến sớm !!!"); }
std::string LanguageManager::TXT_Excellent_Players() { return pick("Excellent Players", "Người chơi xuất sắc"); }
std::string LanguageManager::TXT_Weapon() { return pick("Weapon", "Vũ khí"); }
std::string LanguageManager::TXT_Gun() { return pick("Gun", "Súng"); }
std::string LanguageManager::TXT_SlowMotion() { return pick("Slow Motion", "Quay chậm"); }
std::string LanguageManager::TXT_StatKills() { return pick("Total kills", "Tổng số hạ gục"); }
// Plural in English, but the Vietnamese equals that of HEADSHOT; the same holds for StatAccidents
// and ACCIDENT, and for StatBombs and BOMB.
std::string LanguageManager::TXT_StatHeadshots() { return pick("Headshots", "Bắn vào đầu"); }
std::string LanguageManager::TXT_StatAccidents() { return pick("Accidents", "Tai nạn"); }
std::string LanguageManager::TXT_StatBombs() { return pick("Bombs", "Bom"); }
std::string LanguageManager::TXT_StatBullets() { return pick("Bullets", "Đạn"); }
// A shorter Vietnamese wording than either Hostage_Rescued text; the men and women rows below use
// the same "được cứu" ending.
std::string LanguageManager::TXT_StatHostages() { return pick("Hostages rescued", "Con tin được cứu"); }
std::string LanguageManager::TXT_StatMen() { return pick("Men rescued", "Nam được cứu"); }
std::string LanguageManager::TXT_StatWomen() { return pick("Women rescued", "Nữ được cứu"); }
std::string LanguageManager::TXT_StatGrenades() { return pick("Grenades", "Lựu đạn"); }
std::string LanguageManager::TXT_StatRockets() { return pick("Rockets", "Tên lửa"); }
std::string LanguageManager::TXT_StatStars() { return pick("Stars", "Sao"); }
std::string LanguageManager::TXT_StatMissions() { return pick("Missions won", "Nhiệm vụ đã thắng"); }
// The Vietnamese speaks of a sky record and does not repeat the mode name given by SKYDEFEND.
std::string LanguageManager::TXT_StatSkyBest() { return pick("Sky Defend best", "Kỷ lục bầu trời"); }
std::string LanguageManager::TXT_RankCasual() { return pick("CASUAL", "THƯỜNG"); }
// The Vietnamese is the MISSON text in capitals, stored as a second literal, so the two have to be
// edited together.
std::string LanguageManager::TXT_RankMission() { return pick("MISSION", "NHIỆM VỤ"); }
std::string LanguageManager::TXT_RankSky() { return pick("SKY", "BẦU TRỜI"); }
std::string LanguageManager::TXT_RankHostage() { return pick("HOSTAGE", "CON TIN"); }
// The last id, 106; 107 and up have no case and end in nullopt.
std::string LanguageManager::TXT_RankAll() { return pick("ALL", "TẤT CẢ"); }

}  // namespace game
