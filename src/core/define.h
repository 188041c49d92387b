// The constants that the whole game shares: the row-id scheme, text ids, sound and picture names, and counts.
#pragma once

#include "data/tables/table_files.h"

namespace qirn::global {

enum class TICKET_COST : int { FREE = 0, ONE = 1, BASIC = 2, PREMIUM = 3, DELUXE = 4 };

namespace Define {

// A row id is chapter * DIGIT_VAR() + row number. The multiplier is larger while a side story plays.
int DIGIT_VAR();
constexpr int CHAPTER_FIRST_NUM = table_files::kFirstRow;
constexpr int DefaultChatDataID = table_files::kChapterSpan + CHAPTER_FIRST_NUM;  // where a new game starts

// The chat speed at the top of the settings slider.
int MAX_GAME_SPEED();

// The tickets that a TICKET_COST kind costs. Throws for a number that is no kind.
int GetCostByType(int type);

// Counts, bounds and id bases of the content.
constexpr int ITEM_CNT = 27;
constexpr int BUFF_CNT = 8;
constexpr int STORE_PRODUCT_CNT = 3;
constexpr int END_CNT = 8;
constexpr int TUTORIAL_CNT = 7;
constexpr int LAST_CHAPTER = table_files::kChapterCount;
constexpr int StatMinimum = 0;
constexpr int StatMaximum = 100;
constexpr int DefaultStat = 0;
constexpr int DefaultRouteID = 4000;
constexpr int END_ID = 7000;
constexpr int CHARACTER_CNT = 5;
constexpr int GALLERY_LIST_CNT = 5;
constexpr float TableVersion = 0.557f;
constexpr int STOREPRODUCT_AD = 999;  // the item id that grants the ad-free state

// Bases of Language ids: add the category, item, buff or stat number.
constexpr int GALLERY_LIST_ID = 30000;
constexpr int ITEM_ID = 40000;
constexpr int BUFF_ID = 42000;
constexpr int STAT_ID = 44000;

// Music and sounds.
constexpr const char* DEFAULT_BGM = "bgm_op_bubbles";
constexpr const char* INTRO_BGM = "bgm_intro";
constexpr const char* LOBBY_BGM = "bgm_lobby";
constexpr const char* EPISODETITLE_BGM = "bgm_episodetitle";
constexpr const char* ENDING_BGM = "bgm_endingcredit";
constexpr const char* UI_CLICK_EFM = "efm_menu_click";
constexpr const char* SELECT_CLICK_EFM = "efm_select_click";
constexpr const char* INTRO_CLICK_EFM = "efm_menu_click";
constexpr const char* EFM_GEM = "efm_gem";
constexpr const char* EFM_DING = "efm_ding1";
constexpr const char* EFM_HEART_FILL = "efm_heart_fill";
constexpr const char* EFM_MENU_LOCK_TICK = "efm_menu_lock_tick";
constexpr const char* EFM_MINIPOPUP = "efm_minipopup";
constexpr const char* FADE_OUT_CLOCK_EFM = "efm_fadeout_clock";
constexpr const char* FADE_IN_WAVE_EFM = "efm_fadein_wave";
constexpr const char* FADE_OUT_WAVE_EFM = "efm_fadeout_wave";
constexpr float SOUND_STOP_FADE_TIME = 1.0f;  // seconds

// Pictures.
constexpr const char* DEFAULT_BG_IMG = "default";
constexpr const char* ACHIVE_LOCK_IMG = "Achievement/ui_ic_locked_00";
constexpr const char* ARTIFACTS_LOCK_IMG = "Achievement/ui_ic_locked_00";
constexpr const char* DEFAULT_LOCK_IMG = "Timeline/ui_ti_th_19";
constexpr const char* TIMELINE_LOCK_IMG = "ui_ic_locked_01";
constexpr const char* TIMELINE_SUBITEM_LOCK_IMG = "unknown_230";
constexpr const char* ENDING_LOCK_IMG = "ui_ic_locked_02";
constexpr const char* THUMBNAIL_DEFAULT = "ui_ic_locked_03";
constexpr const char* THUMBNAIL_UNKNOWN = "Thumbnail/unknown";

// Ids for BaseDBLang.
constexpr int TAP_TO_CONTINUE = 0;
constexpr int BTN_OK = 22;
constexpr int BTN_TXT_YES = 24;
constexpr int BTN_TXT_NO = 25;

// Ids for Lang.
constexpr int ACHIEVEMENT = 2;
constexpr int ALBUM = 3;
constexpr int CHARACTER = 4;
constexpr int TIME_LINE = 5;
constexpr int SET_TITLE = 6;
constexpr int FAVOR = 7;
constexpr int MAX = 8;
constexpr int PRE_HISTORY = 9;
constexpr int SETTING = 11;
constexpr int BGM_MUSIC = 12;
constexpr int EFFECT_SOUND = 13;
constexpr int GAME_SPEED = 14;
constexpr int LANGUAGE = 15;
constexpr int CREDIT = 16;
constexpr int ARE_U_SET_TITLE = 17;
constexpr int ALBUM_UNLOCK_TXT = 20;
constexpr int TXT_DATA_LODING = 27;
constexpr int SAVE_GAME_DATA = 37;
constexpr int LOAD_GAME_DATA = 38;
constexpr int GOTO_CHECK_POINT = 63;
constexpr int ENDING_CREDIT_UI_MAIN_TXT = 64;
constexpr int ACHIEVEMENT_UNLOCK_TXT = 65;
constexpr int STORE = 68;
constexpr int RESTART_TXT = 69;
constexpr int CHECK_POINT_POP_TITLE = 73;
constexpr int TICKET = 79;
constexpr int COIN = 84;
constexpr int BUY_COMPLETE = 94;
constexpr int TURN_ON_MUSIC = 106;
constexpr int PROFILE = 122;
constexpr int SIDESTORY = 123;
constexpr int BUY = 126;
constexpr int USE = 127;
constexpr int WATCH_AD = 130;
constexpr int ITEM = 131;
constexpr int BUFF = 132;
constexpr int Like = 134;
constexpr int CAN_OPEN_SIDESTORY = 135;
constexpr int TAP_TO_DESCRIPTION = 204;

// Template folders.
constexpr const char* CHAT_CELL_VIEW_PREFAB_PATH = "Prefabs/ChatCellPrefabs/";
constexpr const char* VN_CHAT_CELL_VIEW_PREFAB_PATH = "Prefabs/VNChatCellPrefabs/";
constexpr const char* MANAGER_PREFAB_PATH = "Prefabs/Managers/";

constexpr int BANNER_AD_MORE_Y = 100;  // layout units kept free above the ad banner

}  // namespace Define
}  // namespace qirn::global

namespace Define = qirn::global::Define;
