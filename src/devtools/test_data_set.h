// Builds script rows in memory, in place of a chapter's tables, to try the story player on a known sequence. The lines
// are in the Korean column only.
//
// Each builder adds 100 to `num`, makes the row with that id, and chains it to the id 100 further on. It throws when
// that id is taken.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/chat_data.h"

class TestDataSet {
 public:
  enum class POS : int { CENTER = 0, LEFT = 1, RIGHT = 2 };
  static constexpr int kIdStep = 100;
  static constexpr int kNextId = -1;  // for `forceSetNum`

  TestDataSet() = delete;

  // Replaces the loaded script with five messages and a jump to a chapter that does not exist.
  static void SetTestData();
  // Until this has run, every random position and portrait is 0.
  static void InitDataSet();
  static POS RandPos();
  // Does not register the row.
  static ChatData MakeChatData(int _num, int _pos, NodeType _type, int _thum, int _name, std::vector<int> _nextIndexs,
                               Command _cmd1, Parameter _par1, std::string _var1, Command _cmd2, Parameter _par2,
                               std::string _var2, Command _cmd3, Parameter _par3, std::string _var3, int _delay);

  // Spoken lines. Without a content, the line describes its row.
  static void AddNormalDialog(int& num, const std::optional<std::string>& _content, int forceSetNum, int _delay);
  static void AddNormalDialogFocused(int& num, const std::optional<std::string>& _content, int forceSetNum, int _delay);
  static void AddNormalDialog_Focused(int& num);
  static void AddVnTalkBox(int& num);
  static void AddMonolog(int& num);

  // Flow
  static void AddGoto(int& num, int nextNum);
  static void AddSpace(int& num, int _delay);
  static void AddSelect2(int& num, POS _pos);

  // Effects on a blank row
  static void AddSetBackGround(int& num, const std::string& _param);
  static void AddDream(int& num, int dream_id, int delay);
  static void AddDream2(int& num, int dream2_id, int delay);
  // One row for each flag that is set.
  static void AddTransite(int& num, bool _out, bool _in, int delay);
  static void AddSnapToTop(int& num);

  // Pictures and clips
  static void AddImage(int& num, const std::string& _param, bool _snaptotop);
  static void AddAcheviementImg(int& num, const std::string& _param, bool _snaptotop);
  static void AddForcePop(int& num, const std::string& _param);
  static void AddAni(int& num, const std::string& _ani);

  // Effects beside a line
  static void AddUnlockChar(int& num, int _charID);
  static void AddDisableChar(int& num, int _charID);
  static void AddUnlockRoute(int& num, int _route);
  static void AddStatChange(int& num, int _char, int _value);
  static void AddShowPushAlarm(int& num, int msgID);

  // Endings. The last two also set event 10.
  static void AddEnd(int& num, int end_id);
  static void AddNormalEnd(int& num, int end_id);
  static void AddVNTalk(int& num, int end_id);
};
